#pragma once

#include "platform/settings_store.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// The settings file in memory, in the INI dialect that Qt's settings classes read and write:
// "[Score]" then "Oggi\1name=Anna", '%' escapes in keys, quoted and backslash-escaped values,
// ';' comments, a value with unquoted commas read as a list.
//
// Sections are parsed only when the game reads or edits them: every other section is written
// back byte for byte, so a large settings file of other programs costs one copy, not a parse.
// A section the game touched is written the way Qt writes it: its keys in their old order, new
// keys after them, values escaped as Qt escapes them.
class IniDocument final : public SettingsValues {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    void deleteKey(const QString& section, const QString& key) override;
    void deleteSection(const QString& section) override;

    // Whether an edit changed what the file holds.
    bool changed() const { return changed_; }
    // Whether two sections' names differ only in case ("[Score]" and "[score]"): which of them a
    // name finds then depends on which holds keys, and can change with an edit.
    bool hasCaseTwins() const;
    QByteArray serialize() const;

private:
    struct Entry {
        QString path;     // the whole key: "Score/Oggi/1name"
        QByteArray value; // as written in the file, escapes and quotes included
        bool removed = false;
    };
    // The keys of one first-level section ("Score" holds "Score/Oggi/..." too).
    struct Group {
        QString top;
        std::vector<Entry> entries;      // in the order they are written
        QHash<QString, qsizetype> index; // path -> live entry
        int piece = -1;                  // the piece it is written with; -1: at the end
        bool merged = false;             // every section of the file below `top` is read
    };
    // The file in order: a section's bytes as they were, or the groups read from it.
    struct Piece {
        QString section; // the name in its header, as a path ("" before any header)
        qsizetype begin = 0, bodyBegin = 0, end = 0; // in bytes_: header, keys, next header
        bool raw = true;                             // written back as it was
        std::vector<int> groups;                     // groups written here
    };

    Group& parsedGroup(const QString& top) const;
    int groupIndex(const QString& top) const;
    void parsePiece(int piece) const;
    void setEntry(Group& group, const QString& path, const QByteArray& value) const;
    QString resolveTop(const QString& asked) const;
    // The path of a section and, if `key` is given, of a key below it, each level spelt as it
    // already exists.
    QString resolve(const QString& section, const QString* key) const;
    Entry* find(const QString& path) const;
    QByteArray renderGroup(const Group& group) const;

    QByteArray bytes_;
    mutable std::vector<Piece> pieces_;
    mutable std::vector<Group> groups_;
    mutable QHash<QString, int> groupOfTop_;         // exact top -> its group
    QHash<QString, std::vector<int>> piecesOfTop_;   // exact top -> its sections
    mutable QHash<QString, QStringList> topsByFold_; // case-folded top -> spellings
    bool changed_ = false;
};

// Qt's INI escapes, exposed for tests and the fuzzer.
namespace ini {
QByteArray escapeKey(const QString& key);
QString unescapeKey(QByteArrayView key);
// A text as the game stores it, and a stored text (a leading '@' already doubled) as written.
QByteArray escapeValue(const QString& value);
QByteArray escapeStored(const QString& stored);
QByteArray safeValue(const QByteArray& raw);
QString unescapeValue(QByteArrayView value);
} // namespace ini
