#include "platform/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void valuesSurviveAReopen();
    void sectionNamesMatchWithoutRegardToCase();
    void deletingASectionDeletesItsChildren();
    void textWithCommasAndAtSignsComesBackAsWritten();
    void aCorruptFileGivesDefaults();
    void anUnwritableFolderStillPlays();
    void theGameStoreHonoursXdgConfigHome();

private:
    QTemporaryDir dir_;
};

void TestSettingsStore::valuesSurviveAReopen() {
    const QString path = dir_.filePath(QStringLiteral("reopen.ini"));
    {
        QtSettingsStore store(path);
        store.write(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire"));
        store.write(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("Anna"));
    }
    QtSettingsStore again(path);
    QCOMPARE(again.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
    QCOMPARE(again.read(QStringLiteral("Score/Oggi"), QStringLiteral("1name"), {}),
             QStringLiteral("Anna"));
    QCOMPARE(again.read(QStringLiteral("Krel"), QStringLiteral("Sound"), QStringLiteral("no")),
             QStringLiteral("no"));
}

void TestSettingsStore::sectionNamesMatchWithoutRegardToCase() {
    QtSettingsStore store(dir_.filePath(QStringLiteral("case.ini")));
    store.write(QStringLiteral("Score\\Genera"), QStringLiteral("1score"), QStringLiteral("42"));
    QCOMPARE(store.read(QStringLiteral("Score\\genera"), QStringLiteral("1score"), {}),
             QStringLiteral("42"));
    QCOMPARE(store.read(QStringLiteral("SCORE/GENERA"), QStringLiteral("1Score"), {}),
             QStringLiteral("42"));
    store.write(QStringLiteral("score\\genera"), QStringLiteral("1score"), QStringLiteral("43"));
    QCOMPARE(store.read(QStringLiteral("Score\\Genera"), QStringLiteral("1score"), {}),
             QStringLiteral("43"));
}

void TestSettingsStore::deletingASectionDeletesItsChildren() {
    QtSettingsStore store(dir_.filePath(QStringLiteral("delete.ini")));
    store.write(QStringLiteral("Score"), QStringLiteral("Data"), QStringLiteral("12-12-2026"));
    store.write(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("A"));
    store.write(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), QStringLiteral("B"));
    store.deleteSection(QStringLiteral("score\\oggi"));
    QCOMPARE(
        store.read(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("-")),
        QStringLiteral("-"));
    QCOMPARE(store.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), {}),
             QStringLiteral("B"));
    store.deleteSection(QStringLiteral("Score"));
    QCOMPARE(
        store.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), QStringLiteral("-")),
        QStringLiteral("-"));
    store.deleteSection(QStringLiteral("Missing\\Section")); // not an error
    store.deleteKey(QStringLiteral("Krel"), QStringLiteral("None"));
}

void TestSettingsStore::textWithCommasAndAtSignsComesBackAsWritten() {
    const QString path = dir_.filePath(QStringLiteral("text.ini"));
    const QStringList values{"Rossi, Mario",     "@Variant(x)", "a = b ; c",
                             "C:\\liste\\a.dom", "Perché €",    ""};
    {
        QtSettingsStore store(path);
        for (int i = 0; i < values.size(); ++i)
            store.write(QStringLiteral("Krel"), QStringLiteral("k%1").arg(i), values[i]);
    }
    QtSettingsStore store(path);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(
            store.read(QStringLiteral("Krel"), QStringLiteral("k%1").arg(i), QStringLiteral("?")),
            values[i]);
}

void TestSettingsStore::aCorruptFileGivesDefaults() {
    const QString path = dir_.filePath(QStringLiteral("corrupt.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    static const char garbage[] = "\x00\xff[[[Krel\n=\n\x01garbage=";
    f.write(QByteArray(garbage, sizeof garbage - 1) + QByteArray(3000, '\xfe'));
    f.close();
    QtSettingsStore store(path);
    QCOMPARE(store.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("euro")),
             QStringLiteral("euro"));
    store.write(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire"));
    QCOMPARE(store.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
}

void TestSettingsStore::anUnwritableFolderStillPlays() {
    const QString path = QStringLiteral("/proc/krel-no-such-folder/Krel1.0.ini");
    QtSettingsStore store(path);
    store.write(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire"));
    // Kept for this run even though it cannot reach the disk.
    QCOMPARE(store.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
}

void TestSettingsStore::theGameStoreHonoursXdgConfigHome() {
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    QtSettingsStore store;
    store.write(QStringLiteral("Krel"), QStringLiteral("Sound"), QStringLiteral("si"));
    QCOMPARE(store.fileName(), dir_.filePath(QStringLiteral("config/Krel1.0/Krel1.0.ini")));
    QVERIFY(QFile::exists(store.fileName()));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
