// Single-line, masked and multi-line edits.
#include "runtime/gbk.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/ui/controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace rt {

namespace {

Qt::Alignment lineAlign(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

// ---- SingleLineEdit -------------------------------------------------------------

SingleLineEdit::SingleLineEdit(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* e = new QLineEdit(hostOf(parent));
    Resize(400, 80);
    setWidget(e);
    // textEdited reports the user's edits but not setText, so text set by the program does not
    // mark the field as changed, and the setText inside userEdited does not call it again.
    connect(e, &QLineEdit::textEdited, this, [this] { userEdited(); });
    connect(e, &QLineEdit::editingFinished, this, [this] { finishEdit(); });
}

QLineEdit* SingleLineEdit::lineEdit() const { return qobject_cast<QLineEdit*>(widget()); }
QString SingleLineEdit::text() const { return lineEdit() ? lineEdit()->text() : QString(); }
// Clears the changed flag, so text from the program leads to no "modified" event. The byte limit
// is not applied here but on the next user edit.
void SingleLineEdit::setText(const QString& text)
{
    if (lineEdit())
        lineEdit()->setText(text);
    m_dirty = false;
}

void SingleLineEdit::setLimit(int bytes) { m_limit = bytes < 0 ? 0 : bytes; }
bool SingleLineEdit::password() const { return lineEdit() && lineEdit()->echoMode() == QLineEdit::Password; }
void SingleLineEdit::setPassword(bool on)
{
    if (lineEdit())
        lineEdit()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}
bool SingleLineEdit::displayOnly() const { return lineEdit() && lineEdit()->isReadOnly(); }
void SingleLineEdit::setDisplayOnly(bool on)
{
    if (lineEdit())
        lineEdit()->setReadOnly(on);
}
void SingleLineEdit::setAlignment(Alignment a)
{
    if (lineEdit())
        lineEdit()->setAlignment(lineAlign(a));
}

// Positions count from 1 for the caller and from 0 in Qt. The result is the number of characters
// really selected: on "abcdef", start 5 and length 10 select "ef" and return 2.
int SingleLineEdit::SelectText(int start, int length)
{
    if (!lineEdit() || start < 1)
        return -1;
    lineEdit()->setSelection(start - 1, length);
    return lineEdit()->selectedText().size();
}

QString SingleLineEdit::SelectedText() const { return lineEdit() ? lineEdit()->selectedText() : QString(); }

void SingleLineEdit::userEdited()
{
    m_dirty = true;
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    const QString t = e->text();
    // A one-line field keeps a pasted line break as a space, a tab as it
    // is, and no other control character.
    int cursor = e->cursorPosition();
    // fieldText gets the cursor by pointer so that it can move it along with the text it changes;
    // the byte limit is applied to the result.
    const QString fitted = gbkHead(fieldText(t, false, &cursor), m_limit);
    // Text is written back just when it differs, because setText moves the cursor to the end and
    // clears the undo history. The cursor is then restored, held within the possibly shorter text.
    if (fitted != t) {
        e->setText(fitted);
        e->setCursorPosition(qMin(cursor, int(fitted.size())));
    }
}

// editingFinished can come on Enter and again when focus leaves. The flag is cleared before the
// event is raised, so the second signal, or one caused by the script itself, finds nothing to
// report.
void SingleLineEdit::finishEdit()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    TriggerEvent(QStringLiteral("modified"));
}

// Left empty because QLineEdit signals the end of editing itself, which leads to finishEdit.
void SingleLineEdit::focusLost() {}

// ---- EditMask -------------------------------------------------------------------

EditMask::EditMask(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* e = new QLineEdit(hostOf(parent));
    Resize(400, 80);
    setWidget(e);
    connect(e, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    // When editing ends, a number the mask can hold is rewritten in the mask's format before
    // "modified" is raised, so the script reads the formatted text. A number that does not fit
    // stays as typed, and GetData returns null for it.
    connect(e, &QLineEdit::editingFinished, this, [this] {
        if ((m_type == MaskDataType::Numeric || m_type == MaskDataType::Decimal) && holdsText()) {
            const Value v = GetData();
            if (!v.isNull() && lineEdit())
                lineEdit()->setText(formatNumber(v.toDouble()));
        }
        if (m_dirty) {
            m_dirty = false;
            TriggerEvent(QStringLiteral("modified"));
        }
    });
}

QLineEdit* EditMask::lineEdit() const { return qobject_cast<QLineEdit*>(widget()); }

// Must run before data is set, as the type and mask stored here steer formatting and reading.
// Numeric types get no Qt input mask; the others are translated character by character.
void EditMask::setMask(const QString& mask, MaskDataType type)
{
    m_mask = mask;
    m_type = type;
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    e->setValidator(nullptr);
    if (type == MaskDataType::Numeric || type == MaskDataType::Decimal) {
        // Every key goes in; holdsText() says whether the mask holds it.
        e->setInputMask(QString());
        return;
    }
    // Qt input mask: every placeholder becomes a required character of its
    // kind; anything else is literal.
    QString qt;
    for (QChar c : mask) {
        switch (c.unicode()) {
        case '#': qt += QLatin1Char('9'); break;
        case 'a': qt += QLatin1Char('N'); break;
        case 'x': qt += QLatin1Char('X'); break;
        case '!': qt += QLatin1String(">X!"); break; // upper case, then case conversion off
        case '^': qt += QLatin1String("<X!"); break;
        default:
            // For date and time types these letters stand for digits: "yyyy/mm/dd" becomes
            // "9999/99/99". In a string mask they are ordinary characters.
            if (type != MaskDataType::String && QStringLiteral("ymdhsf").contains(c.toLower())) {
                qt += QLatin1Char('9');
            } else {
                // Characters with a meaning in Qt's input masks are escaped to stay literal: the
                // string mask "A-##" becomes "\A-99".
                if (QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}").contains(c))
                    qt += QLatin1Char('\\');
                qt += c;
            }
        }
    }
    e->setInputMask(qt);
}

// Translates the mask for QDate, QTime and QDateTime, so the same spelling serves reading and
// writing. "yyyy/mm/dd" gives yyyy'/'MM'/'dd, and "hh:mm:ss" gives HH':'mm':'ss.
QString EditMask::qtDateFormat() const
{
    // The mask's letters in Qt's spelling: months M, minutes m.
    QString out;
    bool timeSeen = false;
    for (int i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask[i];
        const QChar lc = c.toLower();
        if (lc == QLatin1Char('h'))
            timeSeen = true;
        if (lc == QLatin1Char('m')) {
            bool minutes = timeSeen;
            // With no hour seen yet, the next letter after the run of m decides: in "mm:ss" it is
            // s, so these are minutes; in "mm/dd" it is d, so they are months.
            if (!minutes) {
                // mm followed (after its run) by ss are minutes too.
                int j = i;
                while (j < m_mask.size() && m_mask[j].toLower() == QLatin1Char('m'))
                    ++j;
                while (j < m_mask.size() && !m_mask[j].isLetter())
                    ++j;
                minutes = j < m_mask.size() && m_mask[j].toLower() == QLatin1Char('s');
            }
            out += minutes ? QLatin1Char('m') : QLatin1Char('M');
        } else if (lc == QLatin1Char('y') || lc == QLatin1Char('d') || lc == QLatin1Char('h') ||
                   lc == QLatin1Char('s')) {
            out += lc == QLatin1Char('h') ? QLatin1Char('H') : lc;
        } else if (lc == QLatin1Char('f')) {
            out += QLatin1Char('z');
        } else {
            // Literals are quoted so that Qt does not read a letter among them as a format code.
            out += QLatin1Char('\'');
            out += c;
            out += QLatin1Char('\'');
        }
    }
    return out;
}

// The number of characters after the mask's point sets the decimals, and a comma anywhere in it
// turns on grouping. With "#,##0.00", 1234.5 becomes "1234.50" and then "1,234.50".
QString EditMask::formatNumber(double v) const
{
    const int dot = m_mask.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(m_mask.size() - dot - 1);
    QString s = QString::number(v, 'f', decimals);
    if (m_mask.contains(QLatin1Char(','))) {
        // The sign is taken off while commas go in; otherwise -123 would become "-,123".
        const bool neg = s.startsWith(QLatin1Char('-'));
        if (neg)
            s.remove(0, 1);
        int intEnd = s.indexOf(QLatin1Char('.'));
        if (intEnd < 0)
            intEnd = int(s.size());
        for (int i = intEnd - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
        if (neg)
            s.prepend(QLatin1Char('-'));
    }
    return s;
}

QString EditMask::text() const { return lineEdit() ? lineEdit()->displayText() : QString(); }

// Tells whether a typed number fits the mask's room for whole digits and decimal places. Empty
// text fits, and so does anything in a type that is not numeric.
bool EditMask::holdsText() const
{
    if (m_type != MaskDataType::Numeric && m_type != MaskDataType::Decimal)
        return true;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return true;
    const FigureRoom room = figureRoomOf(m_mask);
    if (!typedFigureFits(t, room.whole) || !IsNumber(t))
        return false;
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    qsizetype places = dot < 0 ? 0 : t.size() - dot - 1;
    // "1.500" starts with three places and ends with one, so it fits a mask with two. The test for
    // places > 0 stops the loop at the point, as in "1.00".
    while (places > 0 && t[dot + places] == QLatin1Char('0'))
        --places; // noughts at the end hold no place
    return places <= room.places;
}

void EditMask::setText(const QString& text)
{
    if (!lineEdit())
        return;
    if (m_type == MaskDataType::Numeric || m_type == MaskDataType::Decimal) {
        bool ok = false;
        const double d = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        lineEdit()->setText(ok ? formatNumber(d) : QString());
    } else {
        lineEdit()->setText(text);
    }
    m_dirty = false;
}

// Reads the field as the type given to setMask. For numbers, empty text or text the mask cannot
// hold yields a null of the matching type, not a shortened number.
Value EditMask::GetData() const
{
    QLineEdit* e = lineEdit();
    if (!e)
        return {};
    const QString shown = e->displayText();
    switch (m_type) {
    case MaskDataType::String: return Value(e->text());
    case MaskDataType::Numeric:
    case MaskDataType::Decimal: {
        const QString plain = QString(shown).remove(QLatin1Char(',')).trimmed();
        if (!holdsText())
            return Value::null(m_type == MaskDataType::Decimal ? Type::Decimal : Type::Double);
        if (plain.isEmpty())
            return Value::null(m_type == MaskDataType::Decimal ? Type::Decimal : Type::Double);
        // Decimals are parsed from the text itself, so they do not pass through a double and pick
        // up its rounding.
        if (m_type == MaskDataType::Decimal) {
            if (auto d = Decimal::parse(plain))
                return Value(*d);
            return Value::null(Type::Decimal);
        }
        bool ok = false;
        const double d = plain.toDouble(&ok);
        return ok ? Value(d) : Value::null(Type::Double);
    }
    case MaskDataType::Date: {
        QDate d = QDate::fromString(shown, qtDateFormat());
        // Qt reads a two-digit year as 19xx. Years before 1950 are moved up a century: 49 is read
        // as 1949 and becomes 2049, while 50 stays 1950. Masks with "yyyy" are taken as typed.
        if (d.isValid() && !m_mask.contains(QLatin1String("yyyy"), Qt::CaseInsensitive) && d.year() < 1950)
            d = d.addYears(100);
        return Value(d);
    }
    case MaskDataType::Time: return Value(QTime::fromString(shown, qtDateFormat()));
    case MaskDataType::DateTime: {
        QDateTime dt = QDateTime::fromString(shown, qtDateFormat());
        return dt.isValid() ? Value(makeDateTime(dt.date(), dt.time())) : Value::null(Type::DateTime);
    }
    }
    return {};
}

int EditMask::SetData(const Value& v)
{
    if (!lineEdit())
        return -1;
    if (v.isNull()) {
        lineEdit()->clear();
        return 1;
    }
    // Writes dates and times with the format GetData reads them with, and numbers with the mask's
    // decimals and grouping, so what is set can be read back within the mask's precision.
    switch (m_type) {
    case MaskDataType::Date: lineEdit()->setText(v.toDate().toString(qtDateFormat())); break;
    case MaskDataType::Time: lineEdit()->setText(v.toTime().toString(qtDateFormat())); break;
    case MaskDataType::DateTime: lineEdit()->setText(v.toDateTime().toString(qtDateFormat())); break;
    case MaskDataType::Numeric:
    case MaskDataType::Decimal: lineEdit()->setText(formatNumber(v.toDouble())); break;
    case MaskDataType::String: lineEdit()->setText(v.toString()); break;
    }
    m_dirty = false;
    return 1;
}

bool EditMask::displayOnly() const { return lineEdit() && lineEdit()->isReadOnly(); }
void EditMask::setDisplayOnly(bool on)
{
    if (lineEdit())
        lineEdit()->setReadOnly(on);
}

// Nothing to do here: the editingFinished handler in the constructor formats the number and raises
// "modified".
void EditMask::focusLost() {}

// ---- MultiLineEdit --------------------------------------------------------------

MultiLineEdit::MultiLineEdit(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* e = new QPlainTextEdit(hostOf(parent));
    Resize(800, 400);
    setWidget(e);
    // textChanged also fires for changes made by code, unlike QLineEdit's textEdited. m_setting
    // marks those, so they neither set the changed flag nor enter this handler's body again.
    connect(e, &QPlainTextEdit::textChanged, this, [this] {
        if (m_setting)
            return;
        m_dirty = true;
        QPlainTextEdit* ed = editor();
        // A limit of 0 means no limit, and setLimit turns negative values into 0.
        if (!ed || m_limit <= 0)
            return;
        const QString t = ed->toPlainText();
        const QString fitted = gbkHead(t, m_limit);
        if (fitted.size() != t.size()) {
            m_setting = true;
            ed->setPlainText(fitted);
            // setPlainText puts the cursor at the start, so it is moved to the end, where the text
            // was cut.
            QTextCursor c = ed->textCursor();
            c.movePosition(QTextCursor::End);
            ed->setTextCursor(c);
            m_setting = false;
        }
    });
}

QPlainTextEdit* MultiLineEdit::editor() const { return qobject_cast<QPlainTextEdit*>(widget()); }
QString MultiLineEdit::text() const
{
    // Lines end in CR LF in the 4GL's text.
    return editor() ? editor()->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")) : QString();
}
// The reverse of text(): "a\r\nb" is held as "a\nb" and read back as "a\r\nb". The flag is cleared
// last, so text from the program raises no "modified" when focus leaves.
void MultiLineEdit::setText(const QString& text)
{
    if (!editor())
        return;
    m_setting = true;
    editor()->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_setting = false;
    m_dirty = false;
}
void MultiLineEdit::setLimit(int bytes) { m_limit = bytes < 0 ? 0 : bytes; }
bool MultiLineEdit::displayOnly() const { return editor() && editor()->isReadOnly(); }
void MultiLineEdit::setDisplayOnly(bool on)
{
    if (editor())
        editor()->setReadOnly(on);
}

// QPlainTextEdit has no signal for the end of an edit, so loss of focus ends it, by way of
// Control::eventFilter. Clearing the flag before the event keeps a script that moves the focus
// from raising it twice.
void MultiLineEdit::focusLost()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    TriggerEvent(QStringLiteral("modified"));
}

} // namespace rt
