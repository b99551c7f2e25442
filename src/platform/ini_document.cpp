#include "ini_document.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

bool isHex(uint c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
int octValue(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}
char hexDigit(uint v) {
    return "0123456789ABCDEF"[v & 0xf];
}
bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || isLineEnd(c);
}

// One logical line: a key line may go on over line ends that are escaped or quoted, and a ';'
// outside quotes starts a comment.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1; // the first '=' outside quotes, or -1
    bool open = false;     // ended by the end of the data inside quotes or after a '\\'
};

bool nextLine(QByteArrayView data, qsizetype& pos, Line& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.open = false;
    line.start = pos;
    while (line.start < size && isSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (isLineEnd(c)) {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            line.open = i == size;
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == line.start + 1) {
                while (i < size && !isLineEnd(data[i]))
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.length = i - line.start;
    line.open = line.open || inQuotes;
    return line.length > 0;
}

void chopTrailingSpaces(QString& s, qsizetype limit) {
    qsizetype n = s.size();
    while (n > limit && (s[n - 1] == u' ' || s[n - 1] == u'\t'))
        --n;
    s.truncate(n);
}

// The value as Qt reads it: the text, or its list of texts when unquoted commas split it.
bool unescapeList(QByteArrayView str, QString& text, QStringList& list) {
    static constexpr char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                        {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                        {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false, inQuotes = false, quoted = false;
    qsizetype i = 0;
    const qsizetype size = str.size();
    // A U+FEFF inside a value is text: Qt's decoder would drop it where a piece of text begins.
    QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    auto skipSpaces = [&] {
        while (i < size && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    // A numeric escape: digits of `base` as long as they come, into one UTF-16 unit.
    auto numeric = [&](int base, char16_t value) {
        for (int d; i < size && (d = base == 16 ? hexValue(str[i]) : octValue(str[i])) != -1; ++i)
            value = char16_t(value * base + d);
        text += QChar(value);
    };
    skipSpaces();
    qsizetype chopLimit = text.size();
    while (i < size) {
        const char c = str[i];
        if (c == '\\') {
            if (++i >= size)
                break;
            const char e = str[i++];
            const auto code = std::find_if(std::begin(codes), std::end(codes),
                                           [e](const char* pair) { return pair[0] == e; });
            if (code != std::end(codes)) {
                text += QLatin1Char((*code)[1]);
                chopLimit = text.size();
                continue;
            }
            if (e == 'x') {
                if (i >= size)
                    break;
                if (isHex(uchar(str[i])))
                    numeric(16, 0);
            } else if (octValue(e) != -1) {
                numeric(8, char16_t(octValue(e)));
            } else if (isLineEnd(e) && i < size && isLineEnd(str[i]) && str[i] != e) {
                ++i;
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            text += fromUtf8(str.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopTrailingSpaces(text, chopLimit);
    if (isList)
        list.append(text);
    return isList;
}

// What a stored text means: "@@x" is "@x"; the forms Qt keeps for other types are read as the
// text they hold, or as nothing.
QString textOf(const QString& s) {
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromUtf8(s.mid(11, s.size() - 12).toLatin1());
        if (s.startsWith(QLatin1String("@String(")))
            return s.mid(8, s.size() - 9);
        for (const char* form : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (s.startsWith(QLatin1String(form)))
                return {};
        if (s == QLatin1String("@Invalid()"))
            return {};
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    return s;
}

QString topOf(const QString& path) {
    const qsizetype slash = path.indexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// Among existing names, the first (in sorted order) that matches without regard to case.
QString pickSpelling(QStringList existing, const QString& asked) {
    std::sort(existing.begin(), existing.end());
    for (const QString& e : existing)
        if (e.compare(asked, Qt::CaseInsensitive) == 0)
            return e;
    return asked;
}

} // namespace

namespace ini {

QByteArray escapeKey(const QString& key) {
    QByteArray out;
    out.reserve(key.size() * 3 / 2);
    for (const QChar qc : key) {
        uint c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%';
            out += hexDigit(c >> 4);
            out += hexDigit(c);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigit(c >> shift);
        }
    }
    return out;
}

QString unescapeKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    QString out;
    out.reserve(decoded.size());
    const qsizetype size = decoded.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == size - 1) {
            out += c;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const int digits = wide ? 4 : 2;
        bool ok = false;
        const ushort value = first + digits <= size
                                 ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                                 : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(value);
        i = first + digits;
    }
    return out;
}

QByteArray escapeValue(const QString& value) {
    // A text that starts with '@' would read as a typed value: Qt doubles the '@'; a text with a
    // null character is wrapped as Qt wraps it.
    return escapeStored(value.contains(QChar::Null) ? QStringLiteral("@String(") + value + u')'
                        : value.startsWith(u'@')    ? u'@' + value
                                                    : value);
}

QByteArray escapeStored(const QString& s) {
    QByteArray out;
    out.reserve(s.size() * 3 / 2);
    bool needsQuotes = false, escapeHexDigit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const uint c = s[i].unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // After a numeric escape a hex digit would join it: it is escaped too.
        if (escapeHexDigit && isHex(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1f) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (c < 0x80) {
                out += char(c);
            } else if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += QStringView(s).sliced(i, 2).toUtf8();
                ++i;
            } else {
                out += QStringView(s).sliced(i, 1).toUtf8();
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

// A value as it was in the file, if it can stand on one line of its own, else escaped again:
// its quotes or escaped line ends could otherwise run into the lines written after it.
QByteArray safeValue(const QByteArray& raw) {
    bool inQuotes = false, escaped = false, lineEnd = false;
    for (const char c : raw) {
        lineEnd |= c == '\n' || c == '\r';
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            inQuotes = !inQuotes;
    }
    if (!inQuotes && !escaped && !lineEnd)
        return raw;
    QString text;
    QStringList list;
    if (!unescapeList(raw, text, list))
        return escapeStored(text);
    QByteArray out;
    for (qsizetype i = 0; i < list.size(); ++i)
        out += (i == 0 ? "" : ", ") + escapeStored(list[i]);
    return out;
}

QString unescapeValue(QByteArrayView value) {
    QString text;
    QStringList list;
    if (!unescapeList(value, text, list))
        return textOf(text);
    // A list holding a typed value is no text at all; otherwise its texts joined.
    for (QString& item : list) {
        if (item.startsWith(QLatin1String("@@")))
            item.remove(0, 1);
        else if (item.startsWith(u'@'))
            return {};
    }
    return list.join(QStringLiteral(", "));
}

} // namespace ini

IniDocument::IniDocument(const QByteArray& bytes) : bytes_(bytes) {
    // Qt skips a UTF-8 byte order mark and does not write it back.
    if (bytes_.startsWith("\xef\xbb\xbf"))
        bytes_.remove(0, 3);
    const QByteArrayView data(bytes_);
    pieces_.push_back(Piece{});
    qsizetype pos = 0;
    Line line;
    bool generalHasKeys = false, endsOpen = false;
    while (nextLine(data, pos, line)) {
        endsOpen = line.open;
        if (data[line.start] != '[') {
            generalHasKeys |= pieces_.size() == 1 && line.equals != -1;
            continue;
        }
        pieces_.back().end = line.start;
        const QByteArrayView text = data.sliced(line.start, line.length);
        qsizetype close = text.indexOf(']');
        if (close < 0)
            close = text.size();
        const QByteArrayView name = text.sliced(1, close - 1).trimmed();
        Piece piece;
        piece.begin = line.start;
        piece.bodyBegin = pos;
        if (name.compare("general", Qt::CaseInsensitive) != 0)
            piece.section = name.compare("%general", Qt::CaseInsensitive) == 0
                                ? QString::fromLatin1(name.sliced(1))
                                : ini::unescapeKey(name);
        pieces_.push_back(piece);
    }
    pieces_.back().end = bytes_.size();
    for (size_t p = 1; p < pieces_.size(); ++p) {
        const QString top = pieces_[p].section.section(u'/', 0, 0);
        std::vector<int>& ofTop = piecesOfTop_[top];
        if (ofTop.empty()) {
            QStringList& spellings = topsByFold_[top.toCaseFolded()];
            spellings << top;
        }
        ofTop.push_back(int(p));
    }
    // Keys outside any named section are read at once: their paths may name any section, and
    // those sections are then read whole too.
    if (!generalHasKeys)
        pieces_[0].raw = false; // nothing but blank lines and comments, which Qt drops too
    for (size_t p = 0; p < pieces_.size(); ++p)
        if (pieces_[p].section.isEmpty() && (p > 0 || generalHasKeys))
            parsePiece(int(p));
    for (size_t g = 0; g < groups_.size(); ++g) {
        const QString top = groups_[g].top; // a copy: reading may add groups
        parsedGroup(top);
    }
    // A last line left open by the end of the file would run into whatever is written after
    // it: that section is read and written the way Qt writes it.
    if (endsOpen && pieces_.size() > 1)
        parsedGroup(pieces_.back().section.section(u'/', 0, 0));
}

// The group of `top`, reading every section below that name on first use.
IniDocument::Group& IniDocument::parsedGroup(const QString& top) const {
    const int g = groupIndex(top);
    if (!groups_[g].merged) {
        groups_[g].merged = true;
        for (const int p : piecesOfTop_.value(top))
            if (pieces_[p].raw)
                parsePiece(p);
    }
    return groups_[g];
}

int IniDocument::groupIndex(const QString& top) const {
    if (const auto it = groupOfTop_.constFind(top); it != groupOfTop_.cend())
        return *it;
    groupOfTop_.insert(top, int(groups_.size()));
    groups_.push_back(Group{top, {}, {}, -1, false});
    QStringList& spellings = topsByFold_[top.toCaseFolded()];
    if (!spellings.contains(top))
        spellings << top;
    return int(groups_.size()) - 1;
}

// Reads the keys of one section of the file; its place is taken by the first group it holds.
void IniDocument::parsePiece(int p) const {
    Piece& piece = pieces_[p];
    piece.raw = false;
    const QByteArrayView data = QByteArrayView(bytes_).sliced(0, piece.end);
    const QString prefix = piece.section.isEmpty() ? QString() : piece.section + u'/';
    qsizetype pos = piece.bodyBegin;
    Line line;
    while (nextLine(data, pos, line)) {
        if (line.equals == -1)
            continue; // a comment, or a line Qt also skips
        const QString path =
            prefix + ini::unescapeKey(data.sliced(line.start, line.equals - line.start).trimmed());
        const QByteArray value =
            data.sliced(line.equals + 1, line.start + line.length - line.equals - 1).toByteArray();
        const int g = groupIndex(topOf(path));
        Group& group = groups_[g];
        if (group.piece == -1) {
            group.piece = p;
            piece.groups.push_back(g);
        }
        setEntry(group, path, value);
    }
}

// A later value for the same key wins; the key keeps its first place.
void IniDocument::setEntry(Group& group, const QString& path, const QByteArray& value) const {
    if (const auto it = group.index.constFind(path); it != group.index.cend()) {
        group.entries[*it].value = value;
        return;
    }
    group.index.insert(path, qsizetype(group.entries.size()));
    group.entries.push_back(Entry{path, value, false});
}

// Among the first-level names that hold keys, the spelling of `asked`.
QString IniDocument::resolveTop(const QString& asked) const {
    QStringList tops;
    for (const QString& top : topsByFold_.value(asked.toCaseFolded())) {
        const auto g = groupOfTop_.constFind(top);
        const bool parsed = g != groupOfTop_.cend() && groups_[*g].merged;
        if (!parsed || std::any_of(groups_[*g].entries.begin(), groups_[*g].entries.end(),
                                   [](const Entry& e) { return !e.removed; }))
            tops << top;
    }
    return pickSpelling(tops, asked);
}

// The path of a section (and of a key below it), each level spelt as it already exists.
QString IniDocument::resolve(const QString& section, const QString* key) const {
    const QStringList levels = sectionPath(section);
    if (levels.isEmpty())
        return key ? *key : QString();
    QString path = resolveTop(levels.first());
    const Group& group = parsedGroup(path);
    auto children = [&](bool groupsWanted) {
        QStringList names;
        const QString prefix = path + u'/';
        for (const Entry& e : group.entries) {
            if (e.removed || !e.path.startsWith(prefix))
                continue;
            const qsizetype slash = e.path.indexOf(u'/', prefix.size());
            if ((slash >= 0) == groupsWanted)
                names << e.path.mid(prefix.size(), slash < 0 ? -1 : slash - prefix.size());
        }
        return names;
    };
    for (qsizetype i = 1; i < levels.size(); ++i)
        path += u'/' + pickSpelling(children(true), levels[i]);
    if (key)
        path += u'/' + pickSpelling(children(false), *key);
    return path;
}

IniDocument::Entry* IniDocument::find(const QString& path) const {
    Group& group = parsedGroup(topOf(path));
    const auto it = group.index.constFind(path);
    return it == group.index.cend() ? nullptr : &group.entries[*it];
}

QString IniDocument::read(const QString& section, const QString& key,
                          const QString& defaultValue) const {
    const Entry* entry = find(resolve(section, &key));
    return entry ? ini::unescapeValue(entry->value) : defaultValue;
}

void IniDocument::write(const QString& section, const QString& key, const QString& value) {
    const QString path = resolve(section, &key);
    const QByteArray escaped = ini::escapeValue(value);
    if (const Entry* entry = find(path); entry && entry->value == escaped)
        return;
    setEntry(parsedGroup(topOf(path)), path, escaped);
    changed_ = true;
}

void IniDocument::deleteKey(const QString& section, const QString& key) {
    const QString path = resolve(section, &key);
    Group& group = parsedGroup(topOf(path));
    if (const auto it = group.index.constFind(path); it != group.index.cend()) {
        group.entries[*it].removed = true;
        group.index.erase(it);
        changed_ = true;
    }
}

// The section's own key and every key below it go.
void IniDocument::deleteSection(const QString& section) {
    if (sectionPath(section).isEmpty())
        return;
    const QString path = resolve(section, nullptr);
    Group& group = parsedGroup(topOf(path + u'/'));
    const QString below = path + u'/';
    // Subsections are matched without regard to case, as every lookup is: "Genera\1name" and
    // "GEnera\1score" in one section both belong to the section deleted.
    for (Entry& e : group.entries) {
        if (!e.removed && (e.path.compare(path, Qt::CaseInsensitive) == 0 ||
                           e.path.startsWith(below, Qt::CaseInsensitive))) {
            e.removed = true;
            group.index.remove(e.path);
            changed_ = true;
        }
    }
}

bool IniDocument::hasCaseTwins() const {
    return std::any_of(topsByFold_.cbegin(), topsByFold_.cend(),
                       [](const QStringList& spellings) { return spellings.size() > 1; });
}

QByteArray IniDocument::renderGroup(const Group& group) const {
    QByteArray out;
    const qsizetype skip = group.top.isEmpty() ? 0 : group.top.size() + 1;
    for (const Entry& e : group.entries) {
        // A key ending in '/' (an empty key below a nested header) would be written with a
        // '\\' that escapes its '=': no reader could find it again, so it is not written.
        if (!e.removed && !e.path.endsWith(u'/'))
            out += ini::escapeKey(e.path.mid(skip)) + '=' + ini::safeValue(e.value) + '\n';
    }
    if (out.isEmpty())
        return out; // a section without keys is not written
    QByteArray header = ini::escapeKey(group.top);
    if (header.isEmpty())
        header = "General";
    else if (header.compare("general", Qt::CaseInsensitive) == 0)
        header = "%General";
    return '[' + header + "]\n" + out;
}

QByteArray IniDocument::serialize() const {
    QByteArray out;
    out.reserve(bytes_.size() + 1024);
    auto append = [&out](QByteArrayView chunk) {
        if (chunk.isEmpty())
            return;
        // Sections are parted by one empty line, as Qt writes them.
        if (!out.isEmpty() && !out.endsWith("\n\n"))
            out += out.endsWith('\n') ? "\n" : "\n\n";
        out += chunk;
    };
    for (const Piece& piece : pieces_) {
        if (piece.raw)
            append(QByteArrayView(bytes_).sliced(piece.begin, piece.end - piece.begin));
        for (const int g : piece.groups)
            append(renderGroup(groups_[g]));
    }
    for (const Group& group : groups_)
        if (group.piece == -1)
            append(renderGroup(group));
    return out;
}
