#pragma once

// The window tables name Windows fonts; map them to installed families of the same metrics
// (Liberation) or the same spirit (DejaVu).
void installFontFallbacks();
