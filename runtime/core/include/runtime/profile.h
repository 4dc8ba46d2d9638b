#pragma once
// Profile (INI) files with the rules of the Windows profile functions:
// "[section]" lines, "key=value" lines, names compared without regard to case,
// blanks and tabs around names and values ignored (and byte-order marks
// before a name, so a key reads back by the name it was written with), a
// value in matching quotes read without them, and a default when the file,
// the section or the key is missing. Writing changes only the line it must; comments, blank lines,
// unknown lines and order stay byte for byte. Files are read as UTF-8 (with or
// without BOM) or, when they are not valid UTF-8, as GBK; a character cut
// short at the end of a line or of the file does not make a UTF-8 file GBK,
// so no write changes how the file reads. A write keeps the file's encoding
// and its line endings ("\r\n", "\n", or "\r" alone). A save replaces the
// file atomically.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace rt {

class ProfileFile {
public:
    enum class Encoding { Utf8, Utf8Bom, Gbk };

    ProfileFile() = default;
    explicit ProfileFile(const QString& file) { load(file); }

    // Reads the file (a relative name is resolved by profilePath). Returns
    // false when it is missing or unreadable: the object is then empty and
    // save() creates the file (UTF-8, the platform's line ending).
    bool load(const QString& file);
    // Takes the content from memory (tests, or a file read some other way).
    void loadBytes(const QByteArray& content);

    const QString& path() const { return m_path; }
    bool existed() const { return m_existed; }     // load() found the file
    // load() found something by that name that it could not read (no
    // permission, a link that loops or leads nowhere, a folder); why, in
    // the clerk's words.
    bool unreadable() const { return m_unreadable; }
    QString unreadableReason() const { return m_unreadable ? m_reason : QString(); }
    Encoding encoding() const { return m_encoding; }
    QByteArray lineEnding() const { return m_eol; }   // used for lines written anew

    // Sections in file order, each once (the first spelling); the keys of the
    // first section of that name, in order, each once.
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // The text of the key; the default when the section or key is missing.
    // A key present with an empty value gives "".
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = QString()) const;
    // The leading integer of the value ("12abc" gives 12); the default when
    // the key is missing or its value does not start with a number.
    int intValue(const QString& section, const QString& key, int defaultValue) const;

    // Sets a key in memory, adding the section and key when missing. Returns
    // false and changes nothing when a name is empty, a name or the value
    // would break the line structure (line breaks, '=' in a key, ']' in a
    // section), the text cannot be written in the file's encoding, or the
    // change would make a file read as GBK read as UTF-8 (its other texts
    // would then read back as something else). The removals likewise.
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);        // every line of that key in the section
    bool removeSection(const QString& section);                        // header through its last line

    bool isModified() const { return m_modified; }
    // Writes the content to path() through a temporary file in the same
    // folder renamed over the old one; on failure the old file is untouched.
    bool save();
    bool saveAs(const QString& file);
    QString errorString() const { return m_error; }

    // The bytes a save would write.
    QByteArray toBytes() const;

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line {
        QByteArray raw;   // as in the file, without the line ending
        QByteArray eol;   // "\r\n", "\n", or "" on a last line without one
        Kind kind = Kind::Other;
        QString name;     // section or key name, trimmed
        QString value;    // key value, trimmed and unquoted
    };

    Line parseLine(QByteArray raw, QByteArray eol) const;
    int findSection(const QString& section) const;              // header line index, or -1
    int sectionEnd(int header) const;                           // first line after the section
    int findKey(int header, const QString& key) const;          // key line index, or -1
    bool encode(const QString& text, QByteArray* out) const;
    template <typename Change>
    bool keepingHowItReads(Change change);
    bool setValueAsIs(const QString& section, const QString& key, const QString& value);
    bool removeKeyAsIs(const QString& section, const QString& key);
    bool removeSectionAsIs(const QString& section);

    std::vector<Line> m_lines;
    QString m_path;
    QString m_error;
    QString m_reason;
    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_eol;
    bool m_existed = false;
    bool m_unreadable = false;   // present but not read: save() refuses to replace it
    bool m_modified = false;
};

// The runtime's profile functions. `file` may be absolute or relative; a
// relative name is looked up in profileFolder(), so a reader and a writer
// that name "hosts.ini" alike reach the same file.
QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);
int ProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue);
// 1 when written, -1 when refused or the file could not be replaced (the old
// file then stays as it was). Creates the file and the section when missing.
int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value);

// The folder for profile files named without one; empty (the default) means
// the current directory at the time of the call.
void setProfileFolder(const QString& folder);
QString profileFolder();
QString profilePath(const QString& file);

} // namespace rt
