// Loads each Lottie file with rlottie, renders every frame at the game's
// 413x215 size and fails on anything that would show up blank in the game.
//
// Build: g++ -std=c++17 -O2 check_animations.cpp $(pkg-config --cflags --libs rlottie)
// Usage: check_animations [--ppm DIR] [--frames A,B,...] FILE...
//   --ppm DIR     also write some frames as DIR/<name>_<frame>.ppm
//   --frames LIST frames to write (default: first, quarters, last)

#include <rlottie.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kWidth = 413;
constexpr size_t kHeight = 215;
// The game jumps back to frame 0 after the last frame of the studio loop,
// so any visible step there would be a glitch.
constexpr int kMaxLoopDiff = 3;

using Frame = std::vector<uint32_t>;

Frame render(rlottie::Animation& anim, size_t frame) {
    Frame buf(kWidth * kHeight, 0);
    rlottie::Surface surface(buf.data(), kWidth, kHeight, kWidth * 4);
    anim.renderSync(frame, surface);
    return buf;
}

bool fullyTransparent(const Frame& f) {
    return std::all_of(f.begin(), f.end(), [](uint32_t p) { return (p >> 24) == 0; });
}

int maxDiff(const Frame& a, const Frame& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            int d = std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff));
            worst = std::max(worst, d);
        }
    return worst;
}

// Premultiplied ARGB over black is exactly the premultiplied RGB.
bool writePpm(const std::string& path, const Frame& f) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (uint32_t p : f) {
        char rgb[3] = {char((p >> 16) & 0xff), char((p >> 8) & 0xff), char(p & 0xff)};
        out.write(rgb, 3);
    }
    return bool(out);
}

std::string baseName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool checkFile(const std::string& path, const std::string& ppmDir,
               const std::vector<size_t>& wanted) {
    auto anim = rlottie::Animation::loadFromFile(path, false);
    if (!anim) {
        std::cerr << path << ": cannot be loaded\n";
        return false;
    }
    size_t w = 0, h = 0;
    anim->size(w, h);
    const size_t frames = anim->totalFrame();
    std::cout << path << ": " << frames << " frames, " << anim->frameRate() << " fps, " << w << "x"
              << h << "\n";
    if (frames == 0) {
        std::cerr << path << ": no frames\n";
        return false;
    }
    if (w * kHeight != h * kWidth)
        std::cout << "  warning: proportions differ from " << kWidth << "x" << kHeight << "\n";

    std::vector<size_t> toWrite = wanted;
    if (toWrite.empty())
        toWrite = {0, frames / 4, frames / 2, 3 * frames / 4, frames - 1};

    bool ok = true;
    Frame first;
    Frame beforeLast;
    Frame last;
    double coverageSum = 0;
    for (size_t i = 0; i < frames; ++i) {
        Frame f = render(*anim, i);
        if (fullyTransparent(f)) {
            std::cerr << path << ": frame " << i << " is completely transparent\n";
            ok = false;
        }
        // rlottie composites to alpha 250..254 even over an opaque base.
        size_t opaque =
            std::count_if(f.begin(), f.end(), [](uint32_t p) { return (p >> 24) >= 0xe0; });
        coverageSum += double(opaque) / f.size();
        if (!ppmDir.empty() && std::find(toWrite.begin(), toWrite.end(), i) != toWrite.end()) {
            std::ostringstream name;
            name << ppmDir << "/" << baseName(path) << "_" << i << ".ppm";
            if (!writePpm(name.str(), f))
                std::cerr << "  cannot write " << name.str() << "\n";
        }
        if (i == 0)
            first = f;
        if (i + 2 == frames)
            beforeLast = std::move(f);
        else if (i + 1 == frames)
            last = std::move(f);
    }
    std::cout << "  average opaque coverage: " << int(100 * coverageSum / frames) << "%\n";

    if (baseName(path) == "studio") {
        // The ambient loop ends at frame 664 and restarts at 0.
        // A seam step no bigger than an ordinary frame step means it loops smoothly.
        if (frames > 665) {
            Frame f663 = render(*anim, 663);
            Frame f664 = render(*anim, 664);
            std::cout << "  max difference frame 663 -> 664: " << maxDiff(f663, f664)
                      << ", frame 664 -> 0: " << maxDiff(f664, first) << "\n";
        }
        int d = maxDiff(last, first);
        std::cout << "  max difference last frame vs frame 0: " << d << "\n";
        if (d > kMaxLoopDiff) {
            std::cerr << path << ": last frame differs from frame 0 (max " << d << ")\n";
            ok = false;
        }
    }
    std::cout << "  " << (ok ? "OK" : "FAILED") << "\n";
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string ppmDir;
    std::vector<size_t> wanted;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ppm" && i + 1 < argc) {
            ppmDir = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ','))
                wanted.push_back(std::strtoul(item.c_str(), nullptr, 10));
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::cerr << "usage: " << argv[0] << " [--ppm DIR] [--frames A,B,...] FILE...\n";
        return 2;
    }
    bool ok = true;
    for (const auto& f : files)
        ok = checkFile(f, ppmDir, wanted) && ok;
    return ok ? 0 : 1;
}
