#pragma once
// A register as a clerk works it with keyboard and mouse only: 新增 clicked
// on the list's toolbar, fields clicked and typed into, a code picked from a
// drop-down with the keys, the vehicle chosen in the picker with a
// double-click, 保存 clicked, the record found in the list, and Esc on the
// form with and without pending changes (the question answered 是 or 否),
// then the keys going to the next window. Mixed into a library fixture.
#include "realinput.h"
#include "typing.h"

#include "runtime/dw/entry.h"

#include <QPointer>

#include <functional>
#include <memory>

#include "vehicles/fuel/w_car_gas_register_add.h"
#include "vehicles/records/w_car_event_register_form.h"
#include "vehicles/archive/testing.h"
#include "base/register/w_date_range_list.h"

#include "base/toolbar/testing.h"
#include "base/uo_comctl_datetime.h"
#include "base/toolbar/u_toolbar.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/pending_refusal.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

using base::testing::clickTool;

// One register of a table: its list, a text field the clerk types into and
// a drop-down field with the entry picked from it.
struct Register {
    const char* list;
    const char* typed;
    const char* dropDown;
    const char* entry;
    const char* plateLabel = "车牌号码";   // the plate's name in the refusal
};

template <class Fixture> class ByHand : public Fixture {
protected:
    using Fixture::count;
    using Fixture::messageTexts;

    // The list over the range, the first day to the last.
    static base::w_date_range_list* openList(const QString& className, const QDate& from, const QDate& to)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1) << className.toStdString();
        realinput::settle();
        auto* list = qobject_cast<base::w_date_range_list*>(w);
        if (list) {
            list->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
            list->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
            list->wf_retrieve();
        }
        return list;
    }

    // The grid's reads from the database, counted from now on.
    static std::shared_ptr<int> countReads(rt::dw::DataWindow& dw)
    {
        auto reads = std::make_shared<int>(0);
        dw.on(QStringLiteral("retrievestart"), [reads]() -> long {
            ++*reads;
            return 0;
        });
        return reads;
    }

    // The record numbers the grid shows.
    static QStringList numbers(const rt::dw::DataWindow& dw, const QString& column)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, column);
        return out;
    }

    // Types the day into a date picker: a click on its year, then the
    // digits, which move on from the year to the month and the day.
    static void typeDate(base::uo_comctl_datetime& picker, const QDate& day)
    {
        realinput::settle();
        auto* edit = picker.widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        realinput::click(edit, QPoint(6, edit->height() / 2));
        ASSERT_EQ(realinput::focused(), edit) << "the click on the picker left the keys elsewhere";
        // The whole date with its separators, typed from the year clicked.
        ASSERT_TRUE(realinput::type(day.toString(QStringLiteral("yyyy-MM-dd"))));
        realinput::settle();
        ASSERT_EQ(picker.of_getdatetime().date(), day) << edit->text().toStdString();
    }

    // A refusal is told once the clerk stops typing: what was said then.
    static QStringList awaitMessages()
    {
        for (int i = 0; i < 80 && rt::testing::shownMessages().empty(); ++i)
            QTest::qWait(25);
        return messageTexts();
    }

    // The refusals of the field's window have all been told: nothing waits
    // for the keys to stop any longer (false if something still does).
    static bool awaitNoRefusal(const rt::dw::DataWindow& dw) { return testsupport::awaitNoRefusal(dw.viewport()); }

    // Amounts typed into a field with the money mask "###,###.00" (or
    // "###,##0.00"): a figure of six whole digits and two places at most is
    // taken; one the mask has no room for (more digits or places, an
    // exponent, a second point, letters, a day) shows as typed and is
    // refused in the field's words as the field is left, the text kept to
    // mend and the record keeping its amount, until the clerk mends it.
    static void typeAmountsThroughTheMask(rt::dw::DataWindow& dw, const QString& column, const QString& caption)
    {
        const struct {
            const char* typed;
            const char* stored; // nullptr: refused
        } cases[] = {
            {"999,999.99", "999999.99"}, {"1234567.89", nullptr}, {"99999999.99", nullptr},
            {"12.345", nullptr},         {"1e5", nullptr},        {"1.2.3", nullptr},
            {"abc", nullptr},            {"2026-12-11", nullptr}, {"123.45", "123.45"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(column.toStdString() + " " + c.typed);
            const QString typed = QString::fromLatin1(c.typed);
            const QString before = dw.GetItemString(1, column);
            rt::testing::clearMessages();
            clickCell(dw, 1, column);
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(typed));
            EXPECT_EQ(dw.GetText(), typed);
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            if (c.stored) {
                EXPECT_TRUE(awaitNoRefusal(dw));
                EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
                EXPECT_EQ(dw.GetItemDecimal(1, column).toString(2), QString::fromLatin1(c.stored));
                continue;
            }
            expectRefused(dw, column, caption, typed, before);
        }
    }

    // The refusal of what was typed into the field, told once the keys
    // stopped, in the field's words: the record keeps what it held, and the
    // cursor is back in the field with the typed text to mend.
    static void expectRefused(rt::dw::DataWindow& dw, const QString& column, const QString& caption, const QString& typed,
                              const QString& held)
    {
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“%1”输入的值“%2”不符合要求").arg(caption, typed)}));
        EXPECT_EQ(dw.GetItemString(1, column), held);
        EXPECT_EQ(dw.GetColumnName(), column);
        EXPECT_EQ(dw.GetText(), typed);
    }

    // The clerk goes to the end of the refused text (it stands selected),
    // erases the last keys typed with Backspace and leaves the field with
    // Tab: what is left is taken without a word.
    static void eraseAndLeave(rt::dw::DataWindow& dw, int keys)
    {
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_End));
        for (int i = 0; i < keys; ++i)
            ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    }

    // What the window said when the clerk clicked there.
    static QStringList saidOnClick(QWidget* w)
    {
        rt::testing::clearMessages();
        realinput::click(w);
        return messageTexts();
    }

    // What the window said when the clerk pressed Esc, its question (if
    // one comes) answered 是 (1) or 否 (2).
    static QStringList saidOnEsc(int answer = 0)
    {
        rt::testing::clearMessages();
        if (answer != 0)
            rt::testing::answerNextMessageBox(answer);
        EXPECT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        return messageTexts();
    }

    // The cell where the clerk sees it: the wheel turned over the data
    // window until it shows.
    static QRect shownCell(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        realinput::settle();
        QRect r = dw.itemRect(row, column);
        const QRect view = dw.viewport()->rect();
        for (int turns = 0; turns < 40 && (r.isEmpty() || !view.contains(r.center())); ++turns) {
            const int before = r.y();
            realinput::wheel(dw.viewport(), view.center(), r.isEmpty() || r.center().y() > view.center().y() ? -1 : 1);
            r = dw.itemRect(row, column);
            if (!r.isEmpty() && r.y() == before)
                break;
        }
        return r;
    }

    // The clerk clicks into the cell of the row (a form's field: row 1);
    // the cursor must then stand in it and take the keys.
    static void clickCell(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        const QRect r = shownCell(dw, row, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), r.center());
        ASSERT_EQ(dw.GetRow(), row) << column.toStdString();
        ASSERT_EQ(dw.GetColumnName(), column);
        ASSERT_NE(dw.editor(), nullptr) << column.toStdString();
        QWidget* keys = realinput::focused();
        // A drop-down without typing opens its list at the click: the keys
        // go to the list then.
        if (keys && keys == openList(dw))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(dw.editor()); combo && keys && keys == combo->view() && keys->isVisible())
            return;
        ASSERT_EQ(keys, dw.editor()) << "the click on " << column.toStdString() << " left the keys in "
                                     << (keys ? keys->metaObject()->className() : "no widget") << " "
                                     << (keys ? keys->objectName().toStdString() : std::string());
    }
    static void clickField(rt::dw::DataWindow& dw, const QString& column) { clickCell(dw, 1, column); }

    // Clicks into the cell, types over what it holds and leaves it with Tab.
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
    {
        clickCell(dw, row, column);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }

    // Clicks into the field, types and leaves it with Tab.
    static void typeField(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        clickField(dw, column);
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }

    // Ctrl+A in the field with the cursor and the text typed over what it held.
    static void typeOver(const QString& text)
    {
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
    }

    // The clerk takes back what the field with the cursor shows: Ctrl+A,
    // Delete and Tab.
    static void takeBackTyped()
    {
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::key(Qt::Key_Delete));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }

    static void pressEsc()
    {
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    }

    // Clicks into a drop-down field (of the row), opens its list with F4
    // and walks down to the entry with the arrow keys; Return takes it. The
    // field then holds the entry, or `data` where it keeps another value.
    static void pickFromList(rt::dw::DataWindow& dw, const QString& column, const QString& entry, long row = 1,
                             const QString& data = {})
    {
        const QString kept = data.isEmpty() ? entry : data;
        clickCell(dw, row, column);
        if (auto* combo = qobject_cast<QComboBox*>(dw.editor())) {
            // A list of fixed values: its entries are the box's.
            const int at = combo->findText(entry);
            ASSERT_GE(at, 0) << entry.toStdString() << " is not offered in " << column.toStdString();
            if (!combo->view()->isVisible()) {
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
            }
            ASSERT_TRUE(combo->view()->isVisible()) << "F4 did not open " << column.toStdString();
            realinput::key(Qt::Key_Home);
            for (int i = 0; i < at; ++i)
                realinput::key(Qt::Key_Down);
            realinput::key(Qt::Key_Return);
            realinput::settle();
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_EQ(dw.GetItemString(row, column), kept) << column.toStdString();
            return;
        }
        rt::dw::DataStore* child = nullptr;
        ASSERT_EQ(dw.GetChild(column, child), 1) << column.toStdString();
        long at = 0;
        for (long r = 1; r <= child->RowCount() && at == 0; ++r)
            for (int c = 1; c <= child->columnCountOf(); ++c)
                if (child->GetItemString(r, c) == entry)
                    at = r;
        ASSERT_GT(at, 0) << entry.toStdString() << " is not offered in " << column.toStdString();
        QWidget* list = openList(dw);
        if (!list) {
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
            list = openList(dw);
        }
        ASSERT_TRUE(list) << "F4 did not open " << column.toStdString();
        // Up to the first entry, then down to the one wanted.
        for (long i = 0; i < child->RowCount(); ++i)
            realinput::key(Qt::Key_Up);
        for (long i = 1; i < at; ++i)
            realinput::key(Qt::Key_Down);
        EXPECT_EQ(markedEntries(*list), 1) << "the list marks other entries than the one the keys are on";
        realinput::key(Qt::Key_Return);
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(row, column), kept) << column.toStdString();
    }

    // Where the keys go now in the window: "dw_master.column" for a field
    // of a data window, a button's caption, or the focused widget's class.
    static QString keysAt(rt::Window& w)
    {
        QWidget* keys = realinput::focused();
        if (!keys)
            return QStringLiteral("(none)");
        for (auto* dw : w.findChildren<rt::dw::DataWindow*>()) {
            QWidget* own = dw->widget();
            QWidget* ed = dw->editor();
            if (own && (keys == own || own->isAncestorOf(keys) || (ed && (keys == ed || ed->isAncestorOf(keys)))))
                return dw->objectName() + QLatin1Char('.') + dw->GetColumnName();
        }
        for (auto* b : w.findChildren<rt::CommandButton*>())
            if (b->widget() == keys)
                return b->text();
        return QString::fromLatin1(keys->metaObject()->className());
    }

    // The drop-down list of the grid when it is open.
    static QWidget* openList(rt::dw::DataWindow& dw)
    {
        for (QWidget* list : dw.widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (list->isVisible())
                return list;
        return nullptr;
    }

    // How many entries of an open drop-down list are drawn marked (in the
    // selection's blue), read from its pixels down its right-hand edge.
    static int markedEntries(QWidget& list)
    {
        const QImage img = list.grab().toImage();
        const int x = img.width() - 4;
        int runs = 0;
        bool inside = false;
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            const bool marked = c.blue() > c.red() + 40;
            if (marked && !inside)
                ++runs;
            inside = marked;
        }
        return runs;
    }

    // The next window opened is a Form that goes through the steps;
    // `opened` says whether it came.
    template <class Form> static void onNextForm(bool& opened, std::function<void(Form* f)> steps)
    {
        opened = false;
        rt::testing::onNextResponseWindow([&opened, steps = std::move(steps)](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            steps(f);
        });
    }

    // "..." opens the vehicle picker (or, by the keys, F4 in the plate
    // field, as the button's tip says); a double-click on the plate's row
    // chooses it into the form's plate field.
    enum class PickBy { Button, F4 };
    template <class Form>
    static void pickVehicle(Form& f, const QString& plate, const QString& into = QStringLiteral("cp"),
                            PickBy by = PickBy::Button)
    {
        bool shown = false;
        vehicles::testing::chooseOnNextPicker(plate, shown);
        if (by == PickBy::F4) {
            EXPECT_EQ(f.cb_1->widget()->toolTip(), QStringLiteral("选择车辆 (F4)"));
            realinput::click(f.dw_master->viewport(), shownCell(*f.dw_master, 1, into).center());
            ASSERT_EQ(f.dw_master->GetColumnName(), into);
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
        } else {
            realinput::click(f.cb_1->widget());
        }
        ASSERT_TRUE(shown) << "the vehicle picker did not open";
        EXPECT_EQ(f.dw_master->GetItemString(1, into), plate);
    }

    // 保存 clicked on the form says "存盘成功!"; Esc then closes the stored
    // record without a question.
    template <class Form> static void saveThenEscUnasked(Form* f)
    {
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored record open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "asked about a record without changes";
    }

    // Esc on a form with changes asks "保存所做的改变吗?"; 否 closes it
    // without saving.
    template <class Form> static void escThenNo(Form* f)
    {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc and 否 left the form open";
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    }

    static long stored(const QString& table, const QString& where, const rt::Values& inputs = {})
    {
        return long(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), inputs));
    }

    // Where a form keeps its records: its table and the number column.
    static QString tableOf(const base::w_register_entry& f) { return f.profile().table; }
    static QString numberOf(const base::w_register_entry& f) { return f.profile().numberColumn; }
    static QString tableOf(const vehicles::w_car_gas_register_form&) { return QStringLiteral("kivu_car_gas_register"); }
    static QString numberOf(const vehicles::w_car_gas_register_form&) { return QStringLiteral("yw_code"); }

    // 新增 on the form after a save: the stored record stays as it was
    // stored and a new one starts with a number of its own, saved as a
    // second record; with a change typed and not saved, 新增 asks first
    // (取消 keeps the typing, 否 drops it).
    template <class Form = vehicles::w_car_event_register_form> void newAfterSave(const Register& c)
    {
        SCOPED_TRACE(c.list);
        const QDate today = QDate::currentDate();
        const QString typed = QString::fromUtf8(c.typed);
        const QString dropDown = QString::fromUtf8(c.dropDown);
        const QString entry = QString::fromUtf8(c.entry);
        base::w_date_range_list* list = openList(QString::fromUtf8(c.list), today.addDays(-1), today.addDays(1));
        ASSERT_NE(list, nullptr);
        QString table, number, first, second;
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            table = tableOf(*f);
            number = numberOf(*f);
            realinput::settle();
            auto& dw = *f->dw_master;
            typeField(dw, typed, QStringLiteral("N-1"));
            pickFromList(dw, dropDown, entry);
            pickVehicle(*f, QStringLiteral("鄂A10002"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
            first = dw.GetItemString(1, number);

            ASSERT_TRUE(f->cb_new->enabled());
            EXPECT_EQ(saidOnClick(f->cb_new->widget()), QStringList()) << "新增 after a save asked";
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_TRUE(rt::dw::isNewRow(dw, 1)) << "新增 left the stored record on the form";
            EXPECT_EQ(dw.GetItemString(1, typed), QString());
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), QString());
            second = dw.GetItemString(1, number);
            typeField(dw, typed, QStringLiteral("N-2"));
            pickFromList(dw, dropDown, entry);
            pickVehicle(*f, QStringLiteral("鄂A10001"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
            second = dw.GetItemString(1, number);
            EXPECT_NE(second, first);

            // Typed and not saved: 新增 asks; 取消 keeps what was typed.
            typeCell(dw, 1, typed, QStringLiteral("N-3"));
            rt::testing::answerNextMessageBox(3);
            EXPECT_EQ(saidOnClick(f->cb_new->widget()), QStringList({QStringLiteral("保存所做的改变吗?")}));
            EXPECT_EQ(dw.GetItemString(1, typed), QStringLiteral("N-3"));
            EXPECT_EQ(dw.GetItemString(1, number), second);
            rt::testing::answerNextMessageBox(2);
            EXPECT_EQ(saidOnClick(f->cb_new->widget()), QStringList({QStringLiteral("保存所做的改变吗?")}));
            EXPECT_TRUE(rt::dw::isNewRow(dw, 1));
            EXPECT_EQ(dw.GetItemString(1, typed), QString());
            rt::testing::answerNextMessageBox(2);
            pressEsc();
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(stored(table, QStringLiteral("1 = 1")), 2);
        EXPECT_EQ(stored(table, QStringLiteral("%1 = :c AND %2 = 'N-1' AND cp = '鄂A10002'").arg(number, typed), {first}), 1);
        EXPECT_EQ(stored(table, QStringLiteral("%1 = :c AND %2 = 'N-2' AND cp = '鄂A10001'").arg(number, typed), {second}), 1);
        const QStringList shown = numbers(*list->dw_report, number);
        EXPECT_TRUE(shown.contains(first) && shown.contains(second)) << shown.join(',').toStdString();
        rt::Close(list);
        realinput::settle();
    }

    // The main path of a register whose list opens a Form: three new
    // records started with 新增 on the list; see the file's opening comment.
    template <class Form = vehicles::w_car_event_register_form> void mainPath(const Register& c)
    {
        SCOPED_TRACE(c.list);
        const QDate today = QDate::currentDate();
        const QString typed = QString::fromUtf8(c.typed);
        const QString dropDown = QString::fromUtf8(c.dropDown);
        const QString entry = QString::fromUtf8(c.entry);
        base::w_date_range_list* list = openList(QString::fromUtf8(c.list), today.addDays(-1), today.addDays(1));
        ASSERT_NE(list, nullptr);
        rt::testing::clearMessages();

        // First record: typed, picked, saved with 保存; Esc then closes the
        // stored record without a question.
        QString first;
        QString table;
        QString number;
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            table = tableOf(*f);
            number = numberOf(*f);
            realinput::settle();
            ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the form does not take the keys";
            auto& dw = *f->dw_master;
            first = dw.GetItemString(1, number);
            typeField(dw, typed, QStringLiteral("Z-71"));
            pickFromList(dw, dropDown, entry);
            pickVehicle(*f, QStringLiteral("鄂A10002"));
            EXPECT_EQ(dw.GetItemString(1, typed), QStringLiteral("Z-71"));
            ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        EXPECT_EQ(stored(table, QStringLiteral("%1 = :c AND %2 = 'Z-71' AND %3 = :e AND cp = '鄂A10002'").arg(number, typed, dropDown),
                         {first, entry}),
                  1);

        // Second record: Esc with changes asks; 是 with the plate missing is
        // refused and keeps the form with what was typed; with the plate
        // chosen, 是 stores it and closes the form.
        QString second;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            second = dw.GetItemString(1, number);
            typeField(dw, typed, QStringLiteral("Z-72"));
            pickFromList(dw, dropDown, entry);
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen()) << "a refused save closed the form";
            const QStringList said = messageTexts();
            ASSERT_GE(said.size(), 2) << said.join('|').toStdString();
            EXPECT_EQ(said.first(), QStringLiteral("保存所做的改变吗?"));
            EXPECT_EQ(said.last(), QString::fromUtf8(c.plateLabel) + QStringLiteral("'' 字段不能为空!"));
            EXPECT_EQ(dw.GetItemString(1, typed), QStringLiteral("Z-72"));
            EXPECT_EQ(dw.GetItemString(1, dropDown), entry);
            pickVehicle(*f, QStringLiteral("鄂A10001"));
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(stored(table, QStringLiteral("%1 = :c AND %2 = 'Z-72' AND cp = '鄂A10001'").arg(number, typed), {second}), 1);

        // Third: the keys go to the form at once, to the field with the
        // cursor; Tab walks on from it. Typed, then Esc and 否: nothing is stored.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            ASSERT_NE(dw.editor(), nullptr) << "no field shows the cursor";
            ASSERT_EQ(realinput::focused(), dw.editor()) << "the cursor's field does not take the keys";
            const QString atOpen = dw.GetColumnName();
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_NE(dw.GetColumnName(), atOpen);
            ASSERT_EQ(realinput::focused(), dw.editor()) << "Tab left the keys nowhere";
            typeField(dw, typed, QStringLiteral("Z-73"));
            EXPECT_EQ(dw.GetItemString(1, typed), QStringLiteral("Z-73"));
            ASSERT_NO_FATAL_FAILURE(escThenNo(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(stored(table, QStringLiteral("1 = 1")), 2);

        // The list shows both records, read again when the forms answered.
        const QStringList shownKeys = numbers(*list->dw_report, number);
        EXPECT_TRUE(shownKeys.contains(first) && shownKeys.contains(second)) << shownKeys.join(',').toStdString();
        EXPECT_EQ(shownKeys.size(), 2);

        // The keys now go to the list: typed into its first query field.
        rt::SingleLineEdit* field = list->findChild<rt::SingleLineEdit*>();
        ASSERT_NE(field, nullptr);
        realinput::click(field->widget());
        ASSERT_TRUE(realinput::type(QStringLiteral("Z7")));
        EXPECT_EQ(field->text(), QStringLiteral("Z7"));
        rt::Close(list);
        realinput::settle();
    }
};
