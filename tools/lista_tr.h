#pragma once

#include <QCoreApplication>

// The texts a list author reads: Italian in the code, translated by Qt's translators under the
// context "KrelLista" (KrelLista::tr). Outside any namespace, so that lupdate and the running
// program name the context alike.
class KrelLista {
    Q_DECLARE_TR_FUNCTIONS(KrelLista)
};
