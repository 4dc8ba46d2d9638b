#include "runtime/profile.h"

#include "runtime/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);

QByteArray nativeEol()
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

// Only blanks and tabs count, as in the Windows profile functions: an
// ideographic space in a receipt title is part of the title.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// A line's text without the blanks and byte-order marks it begins with, in
// any order (an editor's mark after an indent, files joined together), and
// without its trailing blanks: what a key's name is compared by, on reading
// and on writing alike.
QString bareName(const QString& s)
{
    qsizetype b = 0;
    while (b < s.size() && (isBlank(s[b]) || s[b] == QChar(0xFEFF)))
        ++b;
    return trimBlanks(s.mid(b));
}

QString unquote(const QString& v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// A value that would read back differently as written (blanks at its ends,
// or a matching pair of quotes around it) is written inside double quotes.
QString quoteForWrite(const QString& v)
{
    if (v.isEmpty())
        return v;
    const bool edgeBlank = isBlank(v.front()) || isBlank(v.back());
    if (edgeBlank || unquote(v).size() != v.size())
        return u'"' + v + u'"';
    return v;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file is UTF-8 when its bytes are, except that a character cut short by
// the end of a line or of the file counts as one damaged character (read as
// U+FFFD and kept as it is). No write can change the answer: new lines are
// valid UTF-8 or GBK that was already there, and a line end written after a
// cut character still ends it.
bool utf8File(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned char lo = 0x80, hi = 0xBF;   // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        int k = 1;
        for (; k < len; ++k) {
            if (i + k >= n || b[i + k] == '\n' || b[i + k] == '\r')
                break;   // cut short by the end of the line or file
            const unsigned char t = b[i + k];
            if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF))
                return false;
        }
        i += k;
    }
    return true;
}

bool gbkCanHold(const QString& text)
{
    for (char32_t cp : text.toUcs4())
        if (cp != 0 && gbkCode(cp) == 0)
            return false;
    return true;
}

// Guards the read-modify-write of SetProfileString within this process.
QMutex& writeMutex()
{
    static QMutex m;
    return m;
}

QMutex& folderMutex()
{
    static QMutex m;
    return m;
}

QString& folderSetting()
{
    static QString folder;
    return folder;
}

// The leading integer of a text: an optional sign and at least one digit.
bool leadingInt(const QString& text, int* out)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsFrom = i;
    long long v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > (long long)INT_MAX + 1)
            return false; // too large to be an integer at all
    }
    if (i == digitsFrom)
        return false;
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    *out = int(v);
    return true;
}

} // namespace

// ---------------------------------------------------------------- reading

bool ProfileFile::load(const QString& file)
{
    m_lines.clear();
    m_error.clear();
    m_encoding = Encoding::Utf8;
    m_eol = nativeEol();
    m_existed = false;
    m_unreadable = false;
    m_reason.clear();
    m_modified = false;
    m_path = profilePath(file);
    if (file.isEmpty()) {
        m_path.clear();
        return false;
    }

    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return false;
    // Present but not readable: a later save must not replace what we could
    // not see, and a caller must be able to say why.
    auto refuse = [this](const QString& why, const QString& reason) {
        m_unreadable = true;
        m_error = why;
        m_reason = reason;
        return false;
    };
    if (info.isDir())
        return refuse(QStringLiteral("is a folder"), QStringLiteral("这是一个文件夹，不是文件"));
    // A pipe or a device would hang the read, or never end.
    if (info.exists() && !info.isFile())
        return refuse(QStringLiteral("not a file"), QStringLiteral("这不是一个普通文件"));
    QFile f(m_path);
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        const QString why = QString::fromLocal8Bit(std::strerror(e));
        switch (e) {
        case EACCES:
        case EPERM: return refuse(why, QStringLiteral("没有读取这个文件的权限"));
        case ELOOP: return refuse(why, QStringLiteral("这是一个循环指向自己的链接，找不到真正的文件"));
        case ENOENT: return refuse(why, QStringLiteral("这是一个链接，它指向的文件不存在"));
        default: return refuse(why, QStringLiteral("无法读取这个文件（系统错误 %1）").arg(e));
        }
    }
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(f.errorString(), QStringLiteral("无法读取这个文件"));
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return refuse(f.errorString(), QStringLiteral("无法读取这个文件（%1）").arg(f.errorString()));
    loadBytes(bytes);
    m_existed = true;
    return true;
}

void ProfileFile::loadBytes(const QByteArray& content)
{
    m_lines.clear();
    m_modified = false;
    QByteArray bytes = content;
    if (bytes.startsWith(kBom)) {
        m_encoding = Encoding::Utf8Bom;
        bytes.remove(0, kBom.size());
    } else {
        m_encoding = utf8File(bytes) ? Encoding::Utf8 : Encoding::Gbk;
    }

    // A line break byte never occurs inside a UTF-8 or GBK character, so the
    // bytes split into lines before they are decoded. A line ends at "\r\n",
    // "\n" or a carriage return alone.
    m_eol.clear();
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = pos;
        while (nl < bytes.size() && bytes[nl] != '\n' && bytes[nl] != '\r')
            ++nl;
        QByteArray raw = bytes.mid(pos, nl - pos), eol;
        if (nl >= bytes.size()) {
            pos = bytes.size();
        } else if (bytes[nl] == '\r' && nl + 1 < bytes.size() && bytes[nl + 1] == '\n') {
            eol = "\r\n";
            pos = nl + 2;
        } else {
            eol = bytes.mid(nl, 1);
            pos = nl + 1;
        }
        if (m_eol.isEmpty() && !eol.isEmpty())
            m_eol = eol;
        m_lines.push_back(parseLine(std::move(raw), std::move(eol)));
    }
    if (m_eol.isEmpty())
        m_eol = nativeEol();
}

ProfileFile::Line ProfileFile::parseLine(QByteArray raw, QByteArray eol) const
{
    Line line;
    line.raw = std::move(raw);
    line.eol = std::move(eol);
    // A byte-order mark at the start of a line (files joined together, an
    // editor that adds one) is no part of the name behind it.
    qsizetype marks = 0;
    while (line.raw.mid(marks, kBom.size()) == kBom)
        marks += kBom.size();
    const QByteArray bytes = line.raw.mid(marks);
    const QString text = m_encoding == Encoding::Gbk ? fromGbk(bytes) : QString::fromUtf8(bytes);
    const QString s = bareName(text);
    if (s.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (s.front() == u';' || s.front() == u'#') {
        line.kind = Kind::Comment;
    } else if (s.front() == u'[') {
        const qsizetype close = s.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimBlanks(s.mid(1, close - 1));
        }
    } else if (const qsizetype eq = s.indexOf(u'='); eq > 0) {
        line.name = trimBlanks(s.left(eq));
        if (!line.name.isEmpty()) {
            line.kind = Kind::Key;
            line.value = unquote(trimBlanks(s.mid(eq + 1)));
        }
    }
    return line;
}

int ProfileFile::findSection(const QString& section) const
{
    const QString name = trimBlanks(section);
    if (name.isEmpty())
        return -1;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, name))
            return int(i);
    return -1;
}

int ProfileFile::sectionEnd(int header) const
{
    size_t i = size_t(header) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return int(i);
}

int ProfileFile::findKey(int header, const QString& key) const
{
    const QString name = bareName(key);
    if (header < 0 || name.isEmpty())
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Kind::Key && sameName(m_lines[size_t(i)].name, name))
            return i;
    return -1;
}

QStringList ProfileFile::sections() const
{
    QStringList out;
    for (const Line& l : m_lines) {
        if (l.kind != Kind::Section || l.name.isEmpty())
            continue;
        if (!out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    }
    return out;
}

QStringList ProfileFile::keys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line& l = m_lines[size_t(i)];
        if (l.kind == Kind::Key && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    }
    return out;
}

bool ProfileFile::hasSection(const QString& section) const { return findSection(section) >= 0; }

bool ProfileFile::hasKey(const QString& section, const QString& key) const
{
    return findKey(findSection(section), key) >= 0;
}

QString ProfileFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int i = findKey(findSection(section), key);
    return i < 0 ? defaultValue : m_lines[size_t(i)].value;
}

int ProfileFile::intValue(const QString& section, const QString& key, int defaultValue) const
{
    const int i = findKey(findSection(section), key);
    int v = 0;
    if (i < 0 || !leadingInt(m_lines[size_t(i)].value, &v))
        return defaultValue;
    return v;
}

// ---------------------------------------------------------------- writing

bool ProfileFile::encode(const QString& text, QByteArray* out) const
{
    if (m_encoding == Encoding::Gbk) {
        // Writing '?' for a character GBK lacks would silently change the
        // value; refuse instead.
        if (!gbkCanHold(text))
            return false;
        *out = toGbk(text);
    } else {
        *out = text.toUtf8();
    }
    return true;
}

// A file read as GBK stays GBK only while its bytes are not valid UTF-8:
// a change that takes out the last bytes that are not (the value of a key
// set anew, a removed line) would make every other GBK text in it read back
// as something else. Such a change is refused, the file kept as it was.
template <typename Change>
bool ProfileFile::keepingHowItReads(Change change)
{
    if (m_encoding != Encoding::Gbk)
        return change();
    const std::vector<Line> before = m_lines;
    const bool wasModified = m_modified;
    if (!change())
        return false;
    const QByteArray bytes = toBytes();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii || !utf8File(bytes))
        return true;
    m_lines = before;
    m_modified = wasModified;
    m_error = QStringLiteral("the change would make the file read as UTF-8 and change its other values");
    return false;
}

bool ProfileFile::setValue(const QString& section, const QString& key, const QString& value)
{
    return keepingHowItReads([&] { return setValueAsIs(section, key, value); });
}

bool ProfileFile::setValueAsIs(const QString& section, const QString& key, const QString& value)
{
    m_error.clear();
    const QString sec = trimBlanks(section);
    // Written as it is found again: a mark or blank it begins with would not
    // be part of the name read back.
    const QString k = bareName(key);
    // Names and values that would end the line, open a section or split a
    // key would let one setting rewrite others.
    if (sec.isEmpty() || hasLineBreak(sec) || sec.contains(u']')) {
        m_error = QStringLiteral("invalid section name");
        return false;
    }
    if (k.isEmpty() || hasLineBreak(k) || k.contains(u'=') || k.front() == u'[' || k.front() == u';'
        || k.front() == u'#') {
        m_error = QStringLiteral("invalid key name");
        return false;
    }
    if (hasLineBreak(value)) {
        m_error = QStringLiteral("a value cannot hold a line break");
        return false;
    }
    QByteArray encValue;
    if (!encode(quoteForWrite(value), &encValue)) {
        m_error = QStringLiteral("the value cannot be written in the file's encoding");
        return false;
    }

    const int header = findSection(sec);
    const int at = findKey(header, k);
    if (at >= 0) {
        Line& line = m_lines[size_t(at)];
        if (line.value == value)
            return true;
        // Keep the key as written and the blanks after '=' ('=' is one byte
        // in both encodings and never part of a double-byte character).
        qsizetype p = line.raw.indexOf('=') + 1;
        while (p < line.raw.size() && (line.raw[p] == ' ' || line.raw[p] == '\t'))
            ++p;
        line.raw = line.raw.left(p) + encValue;
        line.value = value;
        m_modified = true;
        return true;
    }

    QByteArray encKey;
    if (!encode(k, &encKey)) {
        m_error = QStringLiteral("the key cannot be written in the file's encoding");
        return false;
    }
    Line keyLine;
    keyLine.raw = encKey + '=' + encValue;
    keyLine.eol = m_eol;
    keyLine.kind = Kind::Key;
    keyLine.name = k;
    keyLine.value = value;

    if (header >= 0) {
        // After the section's last non-blank line, so the blank lines that
        // set it off from the next section stay where they are.
        int pos = sectionEnd(header);
        while (pos - 1 > header && m_lines[size_t(pos - 1)].kind == Kind::Blank)
            --pos;
        if (m_lines[size_t(pos - 1)].eol.isEmpty())
            m_lines[size_t(pos - 1)].eol = m_eol;
        m_lines.insert(m_lines.begin() + pos, std::move(keyLine));
        m_modified = true;
        return true;
    }

    QByteArray encSection;
    if (!encode(sec, &encSection)) {
        m_error = QStringLiteral("the section cannot be written in the file's encoding");
        return false;
    }
    if (!m_lines.empty()) {
        if (m_lines.back().eol.isEmpty())
            m_lines.back().eol = m_eol;
        if (m_lines.back().kind != Kind::Blank) {
            Line blank;
            blank.kind = Kind::Blank;
            blank.eol = m_eol;
            m_lines.push_back(std::move(blank));
        }
    }
    Line headerLine;
    headerLine.raw = '[' + encSection + ']';
    headerLine.eol = m_eol;
    headerLine.kind = Kind::Section;
    headerLine.name = sec;
    m_lines.push_back(std::move(headerLine));
    m_lines.push_back(std::move(keyLine));
    m_modified = true;
    return true;
}

bool ProfileFile::removeKey(const QString& section, const QString& key)
{
    return keepingHowItReads([&] { return removeKeyAsIs(section, key); });
}

bool ProfileFile::removeKeyAsIs(const QString& section, const QString& key)
{
    const int header = findSection(section);
    bool removed = false;
    for (int i = findKey(header, key); i >= 0; i = findKey(header, key)) {
        m_lines.erase(m_lines.begin() + i);
        removed = true;
    }
    m_modified = m_modified || removed;
    return removed;
}

bool ProfileFile::removeSection(const QString& section)
{
    return keepingHowItReads([&] { return removeSectionAsIs(section); });
}

bool ProfileFile::removeSectionAsIs(const QString& section)
{
    bool removed = false;
    for (int h = findSection(section); h >= 0; h = findSection(section)) {
        m_lines.erase(m_lines.begin() + h, m_lines.begin() + sectionEnd(h));
        removed = true;
    }
    m_modified = m_modified || removed;
    return removed;
}

QByteArray ProfileFile::toBytes() const
{
    QByteArray out;
    if (m_encoding == Encoding::Utf8Bom)
        out += kBom;
    for (const Line& l : m_lines) {
        out += l.raw;
        out += l.eol;
    }
    return out;
}

bool ProfileFile::save()
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no file name");
        return false;
    }
    if (m_unreadable) {
        m_error = QStringLiteral("the file could not be read; it is not replaced");
        return false;
    }
    QSaveFile f(m_path);
    // Never fall back to writing in place: a crash would leave half a file.
    f.setDirectWriteFallback(false);
    // Unbuffered: a buffered write that fails only when commit() flushes it
    // is not seen by QSaveFile, which would then rename a truncated file
    // over the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = f.errorString();
        return false;
    }
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) {
        m_error = f.errorString();
        f.cancelWriting();
        return false;
    }
    m_existed = true;
    m_modified = false;
    return true;
}

bool ProfileFile::saveAs(const QString& file)
{
    m_path = profilePath(file);
    m_unreadable = false;
    return save();
}

// ---------------------------------------------------------------- functions

void setProfileFolder(const QString& folder)
{
    QMutexLocker lock(&folderMutex());
    folderSetting() = folder;
}

QString profileFolder()
{
    QMutexLocker lock(&folderMutex());
    return folderSetting();
}

QString profilePath(const QString& file)
{
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return file;
    const QString folder = profileFolder();
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(file);
}

QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    ProfileFile pf;
    if (!pf.load(file))
        return defaultValue;
    return pf.value(section, key, defaultValue);
}

int ProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue)
{
    ProfileFile pf;
    if (!pf.load(file))
        return defaultValue;
    return pf.intValue(section, key, defaultValue);
}

int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value)
{
    if (file.isEmpty())
        return -1;
    QMutexLocker lock(&writeMutex());
    ProfileFile pf;
    pf.load(file);
    if (!pf.setValue(section, key, value))
        return -1;
    if (pf.existed() && !pf.isModified())
        return 1;
    return pf.save() ? 1 : -1;
}

} // namespace rt
