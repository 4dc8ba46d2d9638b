#include "runtime/ui/messagebox.h"

#include "internal.h"
#include "runtime/interaction.h"
#include "runtime/ui/object.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QSpacerItem>
#include <QStyle>

namespace rt {

int buttonCount(Buttons buttons) { return int(buttonCaptions(buttons).size()); }

QStringList buttonCaptions(Buttons buttons)
{
    const QString ok = QStringLiteral("确定"), cancel = QStringLiteral("取消");
    const QString yes = QStringLiteral("是(&Y)"), no = QStringLiteral("否(&N)");
    switch (buttons) {
    case Buttons::OK: return {ok};
    case Buttons::OKCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    case Buttons::RetryCancel: return {QStringLiteral("重试(&R)"), cancel};
    case Buttons::AbortRetryIgnore:
        return {QStringLiteral("终止(&A)"), QStringLiteral("重试(&R)"), QStringLiteral("忽略(&I)")};
    }
    return {ok};
}

namespace {
QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::StopSign: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

int messageBoxTitleRoom(const QString& title, const QStyle* style)
{
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar = std::max(style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0, fm.height() + 8);
    // The icon on the left, minimise/maximise/close on the right, margins.
    return fm.horizontalAdvance(title) + 4 * bar + 2 * fm.averageCharWidth() + 16;
}

// A button's letter (是(&Y): Y, with Alt or without) answers the box at
// once: the button is not first shown pressed for a moment, during which
// the box, still up, would take the keys the clerk types on after the
// answer and lose them.
class AnswerAtItsKey : public QObject {
public:
    AnswerAtItsKey(QMessageBox& box, const QList<QPushButton*>& buttons) : QObject(&box)
    {
        box.installEventFilter(this);
        for (QPushButton* b : buttons) {
            m_buttons << b;
            b->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QPushButton*>(watched);
            if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button->isEnabled())
                return false;
            button->click();
            return true;
        }
        if (event->type() != QEvent::KeyPress || !qobject_cast<QMessageBox*>(watched))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        for (QPushButton* b : m_buttons)
            if (b && b->isEnabled() && !b->shortcut().isEmpty() && b->shortcut()[0].key() == Qt::Key(key->key())) {
                b->click();
                return true;
            }
        return false;
    }

private:
    QList<QPointer<QPushButton>> m_buttons;
};

int askPerson(const QString& title, const QString& text, Icon icon, const QStringList& captions, int def)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, detail::activeWidget());
    QList<QPushButton*> buttons;
    // One role for all keeps them in the runtime's order, left to right.
    for (const QString& c : captions)
        buttons << box.addButton(c, QMessageBox::ActionRole);
    new AnswerAtItsKey(box, buttons);
    box.setDefaultButton(buttons[def - 1]);
    box.setEscapeButton(buttons.last());
    // A short text would make the box narrower than its title: the title
    // bar would cut it to "正…". The box keeps room for the whole title, the
    // bar's icon and its buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int room = messageBoxTitleRoom(title, box.style());
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    {
        const detail::KeysBack keysBack;
        detail::LoopLevel level;
        box.exec();
    }
    const int i = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return i >= 0 ? i + 1 : int(buttons.size());
}
} // namespace

int MessageBox(const QString& title, const QString& text, Icon icon, Buttons buttons, int defaultButton)
{
    const QStringList captions = buttonCaptions(buttons);
    const int count = int(captions.size());
    const int def = defaultButton >= 1 && defaultButton <= count ? defaultButton : 1;
    int answer = def;
    auto& t = detail::testingState();
    if (interactive()) {
        answer = askPerson(title, text, icon, captions, def);
    } else if (!t.messageAnswers.empty()) {
        const int queued = t.messageAnswers.front();
        t.messageAnswers.pop_front();
        answer = queued >= 1 && queued <= count ? queued : def;
    }
    auto& shown = detail::testingState().messages;
    if (shown.size() >= 10000) // a long interactive session keeps the latest
        shown.erase(shown.begin(), shown.begin() + 5000);
    shown.push_back({title, text, icon, buttons, def, answer});
    return answer;
}

} // namespace rt
