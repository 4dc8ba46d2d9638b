// The edit over the current item: line edits for the edit and edit-mask
// styles and for drop-down data windows, a combo box for drop-down list
// boxes, with limits, case, passwords, masks and spinning.
#include "dw_impl.h"

#include "runtime/datetime.h"
#include "runtime/format.h"
#include "runtime/gbk.h"
#include "runtime/text.h"
#include "runtime/ui/focus.h"
#include "runtime/ui/messagebox.h"
#include "runtime/units.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace rt::dw {

namespace {

bool isDigitPlace(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); }

int maskDecimals(const QString& mask)
{
    const int dot = int(mask.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return 0;
    int n = 0;
    for (int i = dot + 1; i < mask.size() && isDigitPlace(mask[i]); ++i)
        ++n;
    return n;
}

// What each place of a Qt input mask shows as it stands: its literal, or
// a null character where the clerk types.
QString maskLiterals(const QString& qtMask)
{
    QString out;
    for (int i = 0; i < qtMask.size(); ++i) {
        const QChar c = qtMask[i];
        if (c == QLatin1Char('\\') && i + 1 < qtMask.size())
            out += qtMask[++i];
        else if (QStringLiteral("><!").contains(c))
            continue;
        else if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c))
            out += QChar();
        else
            out += c;
    }
    return out;
}

} // namespace

bool isNumericType(Type t) { return t == Type::Long || t == Type::Decimal || t == Type::Double; }

QString qtInputMask(const QString& mask, Type type)
{
    if (isNumericType(type) || mask.isEmpty())
        return QString();
    QString qt;
    for (QChar c : mask) {
        switch (c.unicode()) {
        case '#': qt += QLatin1Char('9'); break;
        case 'a': qt += QLatin1Char('N'); break;
        case 'x': qt += QLatin1Char('X'); break;
        case '!': qt += QLatin1String(">X!"); break;
        case '^': qt += QLatin1String("<X!"); break;
        default:
            if (type != Type::String && QStringLiteral("ymdhsf").contains(c.toLower())) {
                qt += QLatin1Char('9');
            } else {
                if (QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}").contains(c))
                    qt += QLatin1Char('\\');
                qt += c;
            }
        }
    }
    return qt;
}

namespace {

// A drop-down list box that lets the grid's owner serve the drop-down
// first, however it is opened (its arrow, a click, the keys).
class DropCombo : public QComboBox {
public:
    DropCombo(QWidget* parent, std::function<bool()> served, std::function<bool()> pasted,
              std::function<bool(const QString&)> typed)
        : QComboBox(parent), m_served(std::move(served)), m_pasted(std::move(pasted)), m_typed(std::move(typed))
    {
        view()->installEventFilter(this);
        rt::listOpensOnValue(*this);
    }
    void showPopup() override
    {
        const QPointer<QComboBox> self(this);
        if (m_served && m_served())
            return;
        if (self)
            QComboBox::showPopup();
        if (self && view())
            m_openedOn = rt::listEntryTaken(*this);
    }

protected:
    // A paste into the open list chooses as in the closed box.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view() && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && m_pasted) {
            const QPointer<QComboBox> self(this);
            hidePopup();
            if (self)
                m_pasted();
            return true;
        }
        if (watched == view() && event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Tab from the open list takes the entry the keys are on and
            // goes on as from the box.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                const QPointer<QComboBox> self(this);
                const QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text());
                const int at = rt::listEntryTaken(*this);
                hidePopup();
                if (self && at >= 0 && at != m_openedOn && at != currentIndex()) {
                    setCurrentIndex(at);
                    emit activated(at);
                }
                if (self) {
                    QKeyEvent again(copy.type(), copy.key(), copy.modifiers(), copy.text());
                    QCoreApplication::sendEvent(this, &again);
                }
                return true;
            }
            // Text typed into the open list of a box without typing chooses
            // or is refused, as in the closed box.
            if (!isEditable() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && m_typed &&
                m_typed(k->text()))
                return true;
        }
        return QComboBox::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_served;
    std::function<bool()> m_pasted;
    std::function<bool(const QString&)> m_typed;
    int m_openedOn = -1;   // the entry the open list showed the keys on at first
};

} // namespace

CellEditor::CellEditor(DataWindow::Impl& owner) : d(owner) {}

CellEditor::~CellEditor() { close(); }

void CellEditor::close()
{
    closeDrop();
    m_search.clear(); // what was typed into one list is no search in the next
    if (m_widget) {
        QWidget* w = m_widget.data();
        m_widget = nullptr;
        m_line = nullptr;
        m_text = nullptr;
        m_blankMask.clear();
        m_inputMask.clear();
        m_beyond = false;
        m_typedHere = false;
        m_digits.clear();
        m_combo = nullptr;
        if (d.widget && d.widget->focusProxy() == w)
            d.widget->setFocusProxy(nullptr);
        w->hide();
        w->deleteLater();
    }
    m_row = 0;
    m_column = 0;
}

void CellEditor::open(long row, int column, const EditFacts& facts)
{
    close();
    m_row = row;
    m_column = column;
    m_facts = facts;
    QWidget* parent = d.widget->viewport();
    const EditStyle& es = facts.edit;
    const Definition* def = d.def();
    const AttributeList* attrs = def && facts.objectIndex >= 0 ? &def->objects()[std::size_t(facts.objectIndex)].attrs : nullptr;

    QWidget* w = nullptr;
    if (facts.kind == EditKind::Ddlb) {
        auto* c = new DropCombo(
            parent, [this] { return ownerServes(); },
            [this] { return paste(QGuiApplication::clipboard()->text()); },
            [this](const QString& text) { return typed(text); });
        c->setObjectName(QStringLiteral("dw_edit"));
        c->setEditable(es.allowEdit);
        for (const CodeEntry& e : facts.codes)
            c->addItem(e.display);
        m_combo = c;
        connect(c, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (m_loading || index < 0 || index >= int(m_facts.codes.size()))
                return;
            const QString data = m_facts.codes[std::size_t(index)].data;
            d.store().SetText(data);
            ++d.inEditChanged;
            d.q.TriggerEvent(QStringLiteral("editchanged"), Args{m_row, d.dwoOfColumn(m_column), data});
            --d.inEditChanged;
            d.acceptPending();
        });
        if (QLineEdit* le = c->lineEdit()) {
            le->installEventFilter(&d.q);
            connect(le, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
        }
        w = c;
    } else if (facts.kind == EditKind::Edit && !es.password && isMultiLine(facts)) {
        // A box of several lines: the text is typed as the record shows
        // it, Enter making a new line.
        auto* e = new QPlainTextEdit(parent);
        e->setObjectName(QStringLiteral("dw_edit"));
        e->setFrameShape(QFrame::NoFrame);
        e->setTabChangesFocus(true);
        e->setReadOnly(es.displayOnly);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->viewport()->installEventFilter(&d.q);
        m_text = e;
        connect(e, &QPlainTextEdit::textChanged, this, [this] {
            if (m_text)
                edited(m_text->toPlainText());
        });
        w = e;
    } else {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("dw_edit"));
        e->setFrame(false);
        m_line = e;
        if (facts.kind == EditKind::Edit) {
            if (es.password)
                e->setEchoMode(QLineEdit::Password);
            e->setReadOnly(es.displayOnly);
        } else if (facts.kind == EditKind::EditMask) {
            const QString im = qtInputMask(es.mask, facts.type);
            if (!im.isEmpty()) {
                e->setInputMask(im);
                m_inputMask = im;
                m_blankMask = e->text(); // the mask's literals alone
            }
        }
        // A drop-down data window's list, or the host's pop-up for a date
        // mask with a drop-down calendar.
        if (facts.kind == EditKind::Dddw)
            e->setReadOnly(!es.allowEdit);
        if (facts.kind == EditKind::Dddw || hostDrops(facts)) {
            QAction* a = e->addAction(e->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
            connect(a, &QAction::triggered, this, [this] { drop(); });
        }
        connect(e, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
        w = e;
    }
    // The column's own font and alignment, at the report's zoom.
    if (attrs) {
        QFont f = w->font();
        const QString face = attrs->text(u"font.face");
        if (!face.isEmpty())
            f.setFamily(face);
        const int h = attrs->text(u"font.height").toInt();
        const double zoom = d.view().renderer().zoom();
        if (h < 0)
            f.setPixelSize(std::max(6, int(std::lround(-h * 96.0 / 72.0 * zoom))));
        else if (h > 0)
            f.setPixelSize(std::max(6, int(std::lround(unitsToPixelsF(h, Axis::Y) * zoom))));
        f.setBold(attrs->text(u"font.weight").toInt() >= 700);
        w->setFont(f);
        const int align = attrs->text(u"alignment").toInt();
        if (m_line)
            m_line->setAlignment((align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
    }
    w->installEventFilter(&d.q);
    m_widget = w;
    d.widget->setFocusProxy(w);
    reload();
    w->show();
}

void CellEditor::standAtStart()
{
    // A mask shown afresh, or come back to by the keys, stands at its first
    // place when blank and selected whole when it holds a value (or when
    // its edit selects on entry): a date typed there is the date it holds,
    // never typed after the mask's literals or after its value.
    if (!m_line || m_inputMask.isEmpty())
        return;
    if (maskIsBlank() && !m_facts.edit.autoSelect)
        m_line->setCursorPosition(0);
    else
        m_line->selectAll();
}

void CellEditor::clearSelection()
{
    if (m_line)
        m_line->deselect();
    if (m_combo && m_combo->lineEdit())
        m_combo->lineEdit()->deselect();
    if (m_text) {
        QTextCursor c = m_text->textCursor();
        c.clearSelection();
        m_text->setTextCursor(c);
    }
}

QString CellEditor::itemText() const
{
    DataStore& s = d.store();
    const EditStyle& es = m_facts.edit;
    if (s.hasPendingText() && s.GetRow() == m_row && s.GetColumn() == m_column) {
        const QString pending = s.GetText();
        if (m_facts.kind == EditKind::Ddlb || es.codeTable)
            for (const CodeEntry& e : m_facts.codes)
                if (e.data == pending)
                    return e.display;
        if (!m_facts.timeFormat.isEmpty())
            if (const auto dt = rt::parseDateTimeText(pending))
                return rt::String(Value(*dt), m_facts.timeFormat);
        return pending;
    }
    // A text refused and kept for the clerk to mend shows as typed, while
    // its refusal is told and until the clerk mends it: never the value the
    // item held before.
    // (A search typed into a list that takes no typing is no text of the
    // item: the list shows what it holds.)
    if (const QString* refused = takesNoTyping() ? nullptr : d.refusedText(m_row, m_column))
        return *refused;
    // A time kept with a date shows as the column's time.
    if (!m_facts.timeFormat.isEmpty() && m_facts.kind != EditKind::Ddlb && !es.codeTable) {
        const Value v = s.GetItemValue(m_row, m_column);
        return v.isNull() ? QString() : rt::String(v, m_facts.timeFormat);
    }
    switch (m_facts.kind) {
    case EditKind::Dddw:
    case EditKind::Ddlb: return d.displayTextOf(m_row, m_column);
    case EditKind::EditMask: {
        const Value v = s.GetItemValue(m_row, m_column);
        if (v.isNull())
            return QString();
        if (isNumericType(m_facts.type)) {
            const int dec = maskDecimals(es.mask);
            QString t = QString::number(v.toDouble(), 'f', dec);
            if (es.mask.contains(QLatin1Char(','))) {
                const bool neg = t.startsWith(QLatin1Char('-'));
                if (neg)
                    t.remove(0, 1);
                int end = int(t.indexOf(QLatin1Char('.')));
                if (end < 0)
                    end = int(t.size());
                for (int i = end - 3; i > 0; i -= 3)
                    t.insert(i, QLatin1Char(','));
                if (neg)
                    t.prepend(QLatin1Char('-'));
            }
            return t;
        }
        if (m_facts.type == Type::String)
            return v.toString();
        return rt::String(v, es.mask);
    }
    default:
        if (es.codeTable)
            return d.displayTextOf(m_row, m_column);
        return s.GetItemString(m_row, m_column);
    }
}

void CellEditor::reload()
{
    if (!m_widget)
        return;
    m_loading = true;
    m_typedHere = false;
    const QString t = itemText();
    if (m_combo) {
        int index = -1;
        const QString data = d.store().hasPendingText() ? d.store().GetText() : d.store().GetItemString(m_row, m_column);
        for (int i = 0; i < int(m_facts.codes.size()); ++i)
            if (m_facts.codes[std::size_t(i)].data == data)
                index = i;
        m_combo->setCurrentIndex(index);
        if (m_combo->isEditable() && index < 0)
            m_combo->setEditText(t);
        // A box that takes no typing shows a text none of its entries has
        // (a refused one) as it stands.
        m_combo->setPlaceholderText(index < 0 ? t : QString());
    } else if (m_line) {
        showInLine(t);
        if (m_facts.edit.autoSelect && d.focusWithin)
            m_line->selectAll();
        else
            standAtStart();
    } else if (m_text) {
        m_text->setPlainText(t);
        if (m_facts.edit.autoSelect && d.focusWithin)
            m_text->selectAll();
        else
            m_text->moveCursor(QTextCursor::End);
    }
    m_loading = false;
}

bool CellEditor::maskIsBlank() const
{
    return m_line && !m_line->inputMask().isEmpty() && m_line->text() == m_blankMask;
}

void CellEditor::clickedAt(QPoint viewportPoint)
{
    // The press lands on the grid and opens the edit under it, so the line
    // edit never sees the click: its cursor stays where loading the text put
    // it, after the mask, where typed digits find no blank to fill. An edit
    // that selects its text on entry keeps the selection: typing replaces it.
    m_digits.clear();
    if (!m_line || m_line->inputMask().isEmpty() || m_facts.edit.autoSelect)
        return;
    if (maskIsBlank())
        m_line->setCursorPosition(0); // typing fills the first blank from here
    else
        m_line->setCursorPosition(m_line->cursorPositionAt(m_line->mapFrom(m_line->parentWidget(), viewportPoint)));
}

bool CellEditor::wholeDateTyped(const QKeyEvent* key)
{
    // Eight digits typed in a row into a date mask are the whole date,
    // wherever the cursor stood when the typing began.
    if (!m_line || m_inputMask.isEmpty() || (m_facts.type != Type::Date && m_facts.type != Type::DateTime))
        return false;
    const QString mask = m_facts.edit.mask.toLower();
    const int y = int(mask.indexOf(QLatin1String("yyyy"))), mo = int(mask.indexOf(QLatin1String("mm"))),
              dd = int(mask.indexOf(QLatin1String("dd")));
    QString order;
    if (y >= 0 && mo >= 0 && dd >= 0 && !mask.contains(QLatin1Char('h')) && !mask.contains(QLatin1Char('s'))) {
        std::vector<std::pair<int, QString>> parts{{y, QStringLiteral("yyyy")}, {mo, QStringLiteral("MM")}, {dd, QStringLiteral("dd")}};
        std::sort(parts.begin(), parts.end());
        order = parts[0].second + parts[1].second + parts[2].second;
    }
    const std::optional<QDate> typed = m_digits.key(key->key(), key->text(), key->modifiers(), order);
    if (!typed)
        return false;
    const QDate date = *typed;
    showInLine(rt::String(Value(date), m_facts.edit.mask));
    m_line->end(false);
    edited(m_line->text());
    return true;
}

bool CellEditor::maskHolds(const QString& text) const
{
    if (m_inputMask.isEmpty() || text.isEmpty())
        return true;
    QLineEdit probe;
    probe.setInputMask(m_inputMask);
    probe.setText(text);
    return probe.displayText() == text;
}

void CellEditor::showInLine(const QString& text)
{
    // A text the mask cannot hold (kept from a refusal) is shown as typed;
    // one it holds, in the mask again.
    const bool beyond = !maskHolds(text);
    if (beyond != m_beyond) {
        m_beyond = beyond;
        m_line->setInputMask(beyond ? QString() : m_inputMask);
    }
    m_line->setText(text);
}

bool CellEditor::beyondMask() const { return m_line && m_beyond && !maskHolds(m_line->text()); }

bool CellEditor::typedBeyondMask(const QKeyEvent* key)
{
    const QString t = key->text();
    if (t.size() != 1 || !t[0].isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return insertBeyondMask(t);
}

bool CellEditor::insertBeyondMask(const QString& inserted)
{
    if (!m_line || m_line->inputMask().isEmpty() || m_line->isReadOnly() || inserted.isEmpty())
        return false;
    // The keys tried on a copy of the edit, one by one: beyond the mask
    // where one of them changes nothing.
    QLineEdit probe;
    probe.setInputMask(m_line->inputMask());
    probe.setText(m_line->text());
    if (m_line->hasSelectedText())
        probe.setSelection(m_line->selectionStart(), m_line->selectionLength());
    else
        probe.setCursorPosition(m_line->cursorPosition());
    if (probe.hasSelectedText())
        probe.del();
    QString shown = probe.displayText();
    const int at = probe.cursorPosition();
    const QString literals = maskLiterals(m_inputMask);
    bool held = true;
    for (int i = 0; i < inserted.size() && held; ++i) {
        const QString before = probe.text();
        const int pos = probe.cursorPosition();
        probe.insert(inserted.mid(i, 1));
        held = probe.text() != before || probe.cursorPosition() != pos;
        // A separator typed where the mask has already put the cursor past
        // it is taken as it stands.
        if (!held && pos > 0 && pos <= literals.size() && literals.at(pos - 1) == inserted[i])
            held = true;
    }
    if (held)
        return false;
    // Keys typed after the whole date the field shows (the cursor put at
    // its end) begin the date afresh: a date typed there is the date it
    // holds, never appended to the one it held.
    const bool moment = m_facts.type == Type::Date || m_facts.type == Type::DateTime || m_facts.type == Type::Time;
    if (moment && !m_typedHere && at >= int(literals.size()) && !m_beyond) {
        m_line->selectAll();
        return false;
    }
    // The blanks left after the cursor are no part of what was typed.
    bool blankAfter = true;
    for (int i = at; i < shown.size() && blankAfter; ++i)
        blankAfter = shown[i] == (i < literals.size() && !literals[i].isNull() ? literals[i] : QLatin1Char(' '));
    if (blankAfter)
        shown.truncate(at);
    shown.insert(at, inserted);
    m_loading = true;
    m_beyond = true;
    m_line->setInputMask(QString());
    m_line->setText(shown);
    m_line->setCursorPosition(at + int(inserted.size()));
    m_loading = false;
    edited(m_line->text());
    return true;
}

void CellEditor::clickedInside()
{
    m_digits.clear();
    // A click on the open edit puts the cursor where it went, as in any line
    // edit; on a blank mask that is past the blanks, so it goes to the first.
    if (maskIsBlank() && !m_line->hasSelectedText())
        m_line->setCursorPosition(0);
}

QString CellEditor::text() const
{
    if (m_combo)
        return m_combo->currentText();
    if (m_text)
        return m_text->toPlainText();
    return m_line ? m_line->text() : QString();
}

void CellEditor::setText(const QString& text)
{
    if (!m_widget)
        return;
    m_loading = true;
    if (m_combo)
        m_combo->setEditText(text);
    else if (m_line)
        showInLine(text);
    else if (m_text)
        m_text->setPlainText(text);
    m_loading = false;
    m_typedHere = true;
    d.pendEditorText(m_column, text);
}

int CellEditor::selectText(int start, int length)
{
    if (m_line) {
        m_line->setSelection(std::max(0, start - 1), length);
        return 1;
    }
    if (m_combo && m_combo->lineEdit()) {
        m_combo->lineEdit()->setSelection(std::max(0, start - 1), length);
        return 1;
    }
    if (m_text) {
        QTextCursor c = m_text->textCursor();
        c.setPosition(std::max(0, start - 1));
        c.setPosition(std::min(int(m_text->toPlainText().size()), std::max(0, start - 1) + length), QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
        return 1;
    }
    return -1;
}

void CellEditor::edited(const QString& typed)
{
    if (m_loading)
        return;
    m_typedHere = true;
    // What is typed or pasted is kept as the field can hold it: tabs stay,
    // a multi-line edit keeps its line breaks, a one-line edit takes a
    // space for each, and no other control character is kept.
    QLineEdit* line = m_line ? m_line.data() : m_combo ? m_combo->lineEdit() : nullptr;
    int cursor = line ? line->cursorPosition() : m_text ? m_text->textCursor().position() : 0;
    QString t = rt::fieldText(typed, m_text != nullptr, &cursor);
    const EditStyle& es = m_facts.edit;
    if (es.caseMode == QLatin1String("upper"))
        t = t.toUpper();
    else if (es.caseMode == QLatin1String("lower"))
        t = t.toLower();
    if (es.limit > 0)
        t = gbkHead(t, es.limit);
    if (t != typed && line) {
        // The cursor stays after what was typed, as the field keeps it.
        m_loading = true;
        line->setText(t);
        line->setCursorPosition(std::min(int(t.size()), cursor));
        m_loading = false;
    } else if (t != typed && m_text) {
        m_loading = true;
        m_text->setPlainText(t);
        QTextCursor c = m_text->textCursor();
        c.setPosition(std::min(int(t.size()), cursor));
        m_text->setTextCursor(c);
        m_loading = false;
    }
    d.editorEdited(t);
}

void CellEditor::place()
{
    if (!m_widget)
        return;
    const std::vector<DrawnItem> items = d.view().items();
    for (const DrawnItem& it : items) {
        if (it.row == m_row && it.object == m_facts.objectName && it.band == QLatin1String("detail")) {
            const QRect at = it.rect.toAlignedRect().translated(0, -d.widget->yOffset());
            if (at != m_widget->geometry()) {
                m_widget->setGeometry(at);
                d.widget->viewport()->update(); // the frame round the edit that has the keys
            }
            return;
        }
    }
    // The item is scrolled out of view: the edit keeps the focus out of
    // sight, until a key edits it (editInSight).
    m_widget->setGeometry(-10000, -10000, std::max(1, m_widget->width()), std::max(1, m_widget->height()));
}

bool CellEditor::outOfSight() const { return m_widget && m_widget->x() <= -10000; }

void CellEditor::spinBy(int steps)
{
    if (!m_line)
        return;
    QString t = m_line->text();
    if (isNumericType(m_facts.type)) {
        bool ok = false;
        double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
        if (!ok)
            v = 0;
        v += steps;
        t = QString::number(v, 'f', maskDecimals(m_facts.edit.mask));
    } else if (!m_facts.timeFormat.isEmpty()) {
        return;
    } else if (m_facts.type == Type::Date || m_facts.type == Type::DateTime) {
        QDate dt = QDate::fromString(d.dataTextFor(m_column, m_line->displayText()).left(10), QStringLiteral("yyyy-MM-dd"));
        if (!dt.isValid())
            dt = QDate::currentDate();
        t = rt::String(Value(dt.addDays(steps)), m_facts.edit.mask);
    } else {
        return;
    }
    m_line->setText(t);
    edited(m_line->text());
}

bool CellEditor::isMultiLine(const EditFacts& facts) const
{
    if (facts.edit.multiLine)
        return true;
    // A box with room for two lines of its font or more.
    const Definition* def = d.def();
    if (!def || facts.objectIndex < 0)
        return false;
    const ObjectDef& od = def->objectDef(facts.objectIndex);
    const AttributeList& attrs = def->objects()[std::size_t(facts.objectIndex)].attrs;
    const int h = attrs.text(u"font.height").toInt();
    const double line = (h < 0 ? -h * 96.0 / 72.0 : h > 0 ? unitsToPixelsF(h, Axis::Y) : 12.0) * 1.2;
    return unitsToPixelsF(od.height, Axis::Y) >= 2 * line;
}

bool CellEditor::hostDrops(const EditFacts& facts) const
{
    return facts.kind == EditKind::EditMask && facts.edit.dropCalendar && d.q.dropDownServesCalendars();
}

bool CellEditor::ownerServes()
{
    const QString bound = d.q.dropDownEvent();
    if (bound.isEmpty() || isDropped())
        return false;
    const QPointer<DataWindow> self(&d.q);
    const QPointer<QObject> alive(this);
    return d.q.TriggerEvent(bound) == 1 || !self || self->isDestroyed() || !alive || !m_widget;
}

bool CellEditor::drop()
{
    if (!m_widget)
        return false;
    if (m_combo) {
        // The box asks the owner first.
        m_combo->showPopup();
        return true;
    }
    if (m_facts.kind != EditKind::Dddw && !hostDrops(m_facts))
        return false;
    if (ownerServes())
        return true;
    if (m_facts.kind != EditKind::Dddw)
        return false;
    DataStore* child = d.store().GetChild(d.columnLabel(m_column));
    if (!child)
        return false;
    if (m_drop && m_drop->isVisible())
        return true;
    closeDrop();
    m_drop = new DropList(*this, *child, m_facts.edit, d.widget);
    const QRect cell(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
    // The window the cell stands in: a sheet of the frame, or a window of
    // its own.
    QWidget* window = m_widget;
    while (window->parentWidget() && !window->isWindow() && !qobject_cast<QMdiSubWindow*>(window))
        window = window->parentWidget();
    m_drop->showBelow(cell, QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    return true;
}

bool CellEditor::isDropped() const
{
    return (m_drop && m_drop->isVisible()) || (m_combo && m_combo->view() && m_combo->view()->isVisible());
}

void CellEditor::closeDrop()
{
    if (m_drop) {
        DropList* l = m_drop.data();
        m_drop = nullptr;
        l->hide();
        l->deleteLater();
    }
}

void CellEditor::chosen(long childRow)
{
    if (!m_drop || !m_widget)
        return;
    choose(m_drop->child(), childRow);
}

void CellEditor::choose(DataStore& child, long childRow)
{
    const QString display = m_facts.edit.dddwDisplayColumn;
    const QString dataCol = m_facts.edit.dddwDataColumn.isEmpty() ? display : m_facts.edit.dddwDataColumn;
    const QString data = child.GetItemString(childRow, dataCol);
    QString shown = display.isEmpty() ? data : child.GetItemString(childRow, display);
    if (!m_facts.timeFormat.isEmpty() && !display.isEmpty())
        shown = rt::String(child.GetItemValue(childRow, display), m_facts.timeFormat);
    child.SetRow(childRow);
    closeDrop();
    if (m_line) {
        m_loading = true;
        m_line->setText(shown);
        m_loading = false;
        m_line->setFocus(Qt::PopupFocusReason);
    }
    d.store().SetText(data);
    ++d.inEditChanged;
    d.q.TriggerEvent(QStringLiteral("editchanged"), Args{m_row, d.dwoOfColumn(m_column), data});
    --d.inEditChanged;
    d.acceptPending();
}

} // namespace rt::dw

namespace rt::dw {

bool CellEditor::takesNoTyping() const
{
    if (!m_widget || !(m_facts.kind == EditKind::Ddlb || m_facts.kind == EditKind::Dddw))
        return false;
    return !m_facts.edit.allowEdit;
}

int CellEditor::listedCode(const QString& text, bool begins) const
{
    for (int i = 0; i < int(m_facts.codes.size()); ++i)
        if (m_facts.codes[std::size_t(i)].display.trimmed() == text)
            return i;
    for (int i = 0; i < int(m_facts.codes.size()); ++i)
        if (m_facts.codes[std::size_t(i)].data == text)
            return i;
    if (begins && !text.isEmpty())
        for (int i = 0; i < int(m_facts.codes.size()); ++i)
            if (m_facts.codes[std::size_t(i)].display.trimmed().startsWith(text))
                return i;
    return -1;
}

long CellEditor::listedRow(DataStore& child, const QString& text, bool begins) const
{
    const QString display = m_facts.edit.dddwDisplayColumn;
    const QString dataCol = m_facts.edit.dddwDataColumn.isEmpty() ? display : m_facts.edit.dddwDataColumn;
    for (const QString& col : {display, dataCol}) {
        if (col.isEmpty())
            continue;
        for (long r = 1; r <= child.RowCount(); ++r)
            if (child.GetItemString(r, col).trimmed() == text)
                return r;
    }
    if (begins && !text.isEmpty() && !display.isEmpty())
        for (long r = 1; r <= child.RowCount(); ++r)
            if (child.GetItemString(r, display).trimmed().startsWith(text))
                return r;
    return 0;
}

bool CellEditor::paste(const QString& clipboard)
{
    if (m_line && m_facts.kind == EditKind::EditMask)
        return insertBeyondMask(rt::fieldText(clipboard, false));
    if (!m_widget || (m_facts.kind != EditKind::Ddlb && m_facts.kind != EditKind::Dddw))
        return false;
    const QString text = rt::fieldText(clipboard, false).trimmed();
    if (m_facts.kind == EditKind::Ddlb) {
        // An entry by what the list shows, or by its code.
        const int index = listedCode(text, false);
        if (index >= 0 && m_combo) {
            m_combo->setCurrentIndex(index);
            emit m_combo->activated(index);
            return true;
        }
        if (m_facts.edit.allowEdit)
            return false; // the text goes into the box's edit, as typed
    } else if (DataStore* child = d.store().GetChild(d.columnLabel(m_column))) {
        if (const long found = listedRow(*child, text, false)) {
            closeDrop();
            choose(*child, found);
            return true;
        }
        if (m_facts.edit.allowEdit)
            return false;
    } else if (m_facts.edit.allowEdit) {
        return false;
    }
    // Nothing of the list: refused as a typed value the column cannot take,
    // and the box keeps its value. The refusal is told once the keys typed
    // after the paste have reached where the cursor is: a message shown from
    // inside the paste would take them.
    closeDrop();
    if (!text.isEmpty())
        d.refuseWhenIdle(m_row, m_column, text);
    return true;
}

bool CellEditor::typed(const QString& text)
{
    const QString t = rt::withoutControlCharacters(text);
    if (!takesNoTyping() || t.trimmed().isEmpty())
        return false;
    // A pause ends the search: the next keys begin a new one.
    if (!m_searchAt.isValid() || m_searchAt.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_searchAt.start();
    m_search += t;
    const QString search = m_search.trimmed();
    if (m_facts.kind == EditKind::Ddlb) {
        const int index = listedCode(search, true);
        if (index >= 0 && m_combo) {
            d.refusalTaken(m_row, m_column);
            if (m_combo->view() && m_combo->view()->isVisible())
                m_combo->view()->setCurrentIndex(m_combo->model()->index(index, m_combo->modelColumn()));
            if (m_combo->currentIndex() != index) {
                m_combo->setCurrentIndex(index);
                emit m_combo->activated(index);
            }
            return true;
        }
    } else if (DataStore* child = d.store().GetChild(d.columnLabel(m_column))) {
        if (const long found = listedRow(*child, search, true)) {
            d.refusalTaken(m_row, m_column);
            if (m_drop && m_drop->isVisible())
                m_drop->setHighlighted(found);
            else
                choose(*child, found);
            return true;
        }
    }
    d.refuseWhenIdle(m_row, m_column, search);
    return true;
}

QString DataWindow::Impl::refusedItem(long row, int column)
{
    return QString::number(row) + QLatin1Char(':') + QString::number(column);
}

PendingRefusal* DataWindow::Impl::pendingRefusal() const { return widget ? PendingRefusal::find(widget) : nullptr; }

void DataWindow::Impl::refuseWhenIdle(long row, int column, const QString& text)
{
    if (!widget)
        return;
    Refusal r;
    r.field = widget.data();
    r.item = refusedItem(row, column);
    r.text = text;
    // The owner's itemerror may take it, and say what it says; else the
    // field's message, and the cursor goes back to the list, which shows
    // what it holds.
    const auto ownerTook = std::make_shared<bool>(false);
    r.tell = [this, row, column, text, ownerTook] {
        if (row < 1 || row > store().RowCount())
            return;
        const long answer = q.TriggerEvent(QStringLiteral("itemerror"), Args{row, dwoOfColumn(column), text});
        *ownerTook = answer >= 1 && answer <= 3;
        if (!*ownerTook)
            rt::MessageBox(QStringLiteral("提示"), refusalText(column, text), rt::Icon::StopSign);
    };
    r.goBack = [this, row, column, ownerTook] {
        if (!*ownerTook && row >= 1 && row <= store().RowCount() && !q.isDestroyed())
            backToRefused(row, column, nullptr);
    };
    PendingRefusal::of(widget).handIn(std::move(r));
    handedIn = true;
    refresh();
}

void DataWindow::Impl::refusalTaken(long row, int column)
{
    // Taken as the clerk's key or click leaves the item, or in it (an
    // entry completed as typed, a list's choice): the cursor then stays.
    if (PendingRefusal* p = pendingRefusal())
        p->taken(widget, refusedItem(row, column), leaving <= 0);
}

bool DataWindow::Impl::deferLeftRefusal(long row, int column, const QString& data)
{
    if (leaving <= 0 || row != store().GetRow() || column != store().GetColumn() || !widget)
        return false;
    const QString shown =
        editor->isOpen() && editor->row() == row && editor->column() == column ? editor->text() : data;
    Refusal r;
    r.field = widget.data();
    r.item = refusedItem(row, column);
    r.text = shown;
    // The itemerror event was raised as the clerk left the item.
    r.tell = [this, column, data] {
        rt::MessageBox(QStringLiteral("提示"), refusalText(column, data), rt::Icon::StopSign);
    };
    r.goBack = [this, row, column, shown] {
        if (row >= 1 && row <= store().RowCount() && !q.isDestroyed())
            backToRefused(row, column, &shown);
    };
    PendingRefusal::of(widget).handIn(std::move(r));
    handedIn = true;
    leftRefused = true;
    refresh();
    return true;
}

void DataWindow::Impl::refuseAtOnce(long row, int column, const QString& data)
{
    if (!widget) {
        rt::MessageBox(QStringLiteral("提示"), refusalText(column, data), rt::Icon::StopSign);
        return;
    }
    Refusal r;
    r.field = widget.data();
    r.item = refusedItem(row, column);
    r.text = editor->isOpen() && editor->row() == row && editor->column() == column ? editor->text() : data;
    r.tell = [this, column, data] {
        rt::MessageBox(QStringLiteral("提示"), refusalText(column, data), rt::Icon::StopSign);
    };
    // The text stays in the item, the cursor with it.
    PendingRefusal::of(widget).tellAtOnce(std::move(r));
}

void DataWindow::Impl::takeTyped()
{
    // Not from inside the item's own taking (a handler of its itemchanged
    // asking another grid for its text).
    if (leaving > 0 || inItemEvent > 0 || inEditChanged > 0 || !store().hasPendingText())
        return;
    ++leaving;
    acceptPending();
    --leaving;
}

const QString* DataWindow::Impl::refusedText(long row, int column) const
{
    if (!handedIn)
        return nullptr;
    const PendingRefusal* p = pendingRefusal();
    return p ? p->shownText(widget, refusedItem(row, column)) : nullptr;
}

int DataWindow::Impl::acceptForOwner()
{
    // A refusal still waiting for the keys to stop is told first, the
    // cursor back in its item, and nothing is taken; so is one kept for an
    // item the clerk has not come back to yet.
    // What is being typed in another field of the window (a date picker)
    // is taken first, as if the clerk left it.
    if (leaving <= 0 && widget && PendingRefusal::of(widget).tellNow())
        return -1;
    const int r = acceptPending();
    if (r == 1 && leaving <= 0)
        if (PendingRefusal* p = pendingRefusal(); p && p->state() == PendingRefusal::State::Kept && p->tellNow())
            return -1;
    return r;
}

void DataWindow::Impl::backToRefused(long row, int column, const QString* shown)
{
    // What was typed meanwhile in another item of this control is taken
    // first, as at any move; refused, the clerk mends that one first.
    if (acceptPending() != 1)
        return;
    if (store().GetRow() != row && !changeRow(row))
        return;
    if (store().GetColumn() != column && !changeColumn(column))
        return;
    noteItemFocus();
    syncEditor();
    if (!editor->isOpen() || editor->row() != row || editor->column() != column)
        return;
    editor->endSearch(); // told: what is typed next is a new search
    if (shown)
        editor->setText(*shown);
    if (QWidget* w = editor->widget()) {
        if (QWidget* top = w->window(); top && !top->isActiveWindow())
            top->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        // The refused text stands selected, as in a date picker: a key or a
        // paste replaces it, nothing is appended to it unseen.
        if (auto* line = editor->lineEdit())
            line->selectAll();
    }
}

} // namespace rt::dw
