// The two text registers worked by hand from their lists, with real keys
// and clicks only: 新增 clicked on the toolbar, the item's name typed at
// once, 经办人 chosen from the list a click drops, with the arrow keys, 保存
// clicked, Esc on the stored item, then a second item typed and closed with
// Esc and the question answered 否.
#include "registers_fixture.h"

#include "own_server.h"
#include "realinput.h"

#include <QPlainTextEdit>

#include <QPointer>

#include "registers/text/w_text_register_form.h"
#include "registers/text/w_text_register_list.h"

#include "../../base/export/tests/office_reader.h"
#include "base/print/print_functions.h"
#include "base/print/w_printview.h"
#include "base/toolbar/testing.h"
#include "base/toolbar/u_toolbar.h"

#include <QGuiApplication>

using base::testing::clickTool;

namespace {

// Both tests here walk kLists and repeat the same steps for the two registers, so a rule that
// holds for one register only cannot be asserted in them without a branch on the Case.
class TextRegisterByHand : public RegistersTest {
protected:
    // The two lists and the table each keeps.
    struct Case {
        // Window name given to rt::Open. The rights test also stores it as func_id in
        // sys_t_oper_grant, so the same string names the window and the right to use it.
        const char* list;
        const char* table;
        const char* title;   // the list's, which its refusals name
    };
    // The strings are UTF-8 char literals, which lets the table be constexpr; they go through
    // QString::fromUtf8 before being used in SQL, window names or expected messages.
    static constexpr Case kLists[] = {{"w_manage_manual_information", "table_管理手册表", "管理手册"},
                                      {"w_standardization_manage_information", "table_标准化管理表", "意见管理"}};
};

// The form is worked inside a callback that is registered before the click that opens it and runs
// while that click is still being handled. A failed ASSERT in the callback leaves only the
// callback, so what must hold afterwards is checked again once the click has returned.
TEST_F(TextRegisterByHand, NewItemsAreTypedPickedSavedAndFoundInTheList)
{
    for (const Case& c : kLists) {
        SCOPED_TRACE(c.list);
        const QString table = QString::fromUtf8(c.table);
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(c.list), nullptr, &w), 1);
        realinput::settle();
        auto* list = qobject_cast<registers::w_text_register_list*>(w);
        ASSERT_NE(list, nullptr);

        // The first item: typed, 经办人 picked, saved; Esc closes it unasked.
        bool opened = false;
        // Has to be registered before 新增 is clicked, because the callback runs during that click.
        // It captures by reference, which works since the locals outlive the click.
        rt::testing::onNextResponseWindow([&](rt::Window& fw) {
            auto* f = dynamic_cast<registers::w_text_register_form*>(&fw);
            ASSERT_NE(f, nullptr);
            // Set only after the cast has succeeded, so a window of another type leaves it false
            // and the check after the click fails too.
            opened = true;
            realinput::settle();
            auto& dw = *f->dw_master;
            // No field has been clicked yet: the typing that follows goes wherever the form itself
            // put the cursor, so the column is checked first.
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("name")) << "the cursor is not in the name";
            ASSERT_TRUE(realinput::type(QStringLiteral("Fire drill")));
            const QRect man = dw.itemRect(1, QStringLiteral("salesman"));
            ASSERT_FALSE(man.isEmpty());
            realinput::click(dw.viewport(), man.center());
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("salesman"));
            // A click on the field drops its list (it takes no typing); F4
            // would drop it too.
            QWidget* drop = dw.widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
            // A second chance for the list: if the click did not leave it showing, F4 asks for it,
            // and the pointer is looked up again because the widget may not have existed before.
            if (!drop || !drop->isVisible()) {
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
                drop = dw.widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
            }
            ASSERT_TRUE(drop && drop->isVisible()) << "the 经办人 list did not drop";
            // The arrow keys go to whichever widget has the focus. If that were still the field,
            // the moves below would not walk through the list.
            ASSERT_EQ(realinput::focused(), drop) << "the dropped list does not take the keys";
            // From the current value (the operator, zhang) to li with the
            // arrow keys.
            rt::dw::DataStore* people = nullptr;
            // Hands back the rows behind the 经办人 list through the reference, so the number of
            // arrow presses can be worked out from the data instead of being fixed here.
            ASSERT_EQ(dw.GetChild(QStringLiteral("salesman"), people), 1);
            long from = 0, to = 0;
            // Rows and columns count from 1, which leaves 0 free to mean not found. The columns
            // are searched one by one, so the test does not depend on which of them holds the
            // operator's code.
            for (long r = 1; r <= people->RowCount(); ++r)
                for (int col = 1; col <= people->columnCountOf(); ++col) {
                    if (people->GetItemString(r, col) == QLatin1String("zhang"))
                        from = r;
                    if (people->GetItemString(r, col) == QLatin1String("li"))
                        to = r;
                }
            ASSERT_TRUE(from > 0 && to > 0);
            // One key press per row between the two. With zhang in row 2 and li in row 5, i runs
            // 2, 3, 4 and Down is pressed three times; with zhang in row 4 and li in row 2, Up is
            // pressed twice.
            for (long i = from; i != to; i += (to > from ? 1 : -1))
                realinput::key(to > from ? Qt::Key_Down : Qt::Key_Up);
            realinput::key(Qt::Key_Return);
            realinput::settle();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("li"));
            // The name was typed but never confirmed with a key of its own; finding it in the item
            // shows that moving on to 经办人 took it over.
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("name")), QStringLiteral("Fire drill"));
            // 项目内容 is typed over several lines, Enter making a new one.
            const QRect memo = dw.itemRect(1, QStringLiteral("memo"));
            ASSERT_FALSE(memo.isEmpty());
            // Aims ten pixels below the upper edge of the field instead of at its centre, so the
            // click lands near the first line of the content.
            realinput::click(dw.viewport(), QPoint(memo.center().x(), memo.top() + 10));
            ASSERT_NE(qobject_cast<QPlainTextEdit*>(realinput::focused()), nullptr) << "项目内容 is typed on one line";
            ASSERT_TRUE(realinput::type(QStringLiteral("Exits")));
            // In the several-line edit Return must break the line. Were it taken as a move to the
            // next field, Alarms would land elsewhere and the column check below would fail.
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            ASSERT_TRUE(realinput::type(QStringLiteral("Alarms")));
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("memo"));
            // Empties the record first, so the message read after the click can only come from
            // this save.
            rt::testing::clearMessages();
            realinput::click(f->cb_update->widget());
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::testing::clearMessages();
            // Esc closes the form, which may be gone afterwards.
            const QPointer<registers::w_text_register_form> form(f);
            // From this key on f may point to a destroyed form. The QPointer turns null when that
            // happens, so the check below goes through it and not through f.
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_TRUE(form.isNull() || !form->isOpen()) << "Esc left the stored item open";
            EXPECT_TRUE(rt::testing::shownMessages().empty());
        });
        // Returns only after the form has been worked and closed by the callback, which is why the
        // database and the list can be checked straight away.
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        // The table name is put in with arg() because SQL placeholders stand for values, not for
        // table names; the content in the next query is a value and is bound as :m.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE name = 'Fire drill' AND salesman = 'li'").arg(table)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE name = 'Fire drill' AND memo = :m").arg(table),
                        {rt::Value(QStringLiteral("Exits\nAlarms"))}),
                  1);
        // The test asks for no new retrieval, so the number can be there only if the list
        // refreshed itself after the form closed.
        EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));
        // The keys are back with the list.
        EXPECT_EQ(QGuiApplication::focusWindow(), list->widget()->window()->windowHandle());

        // The second: typed at once, then Esc and 否; nothing is stored.
        rt::testing::onNextResponseWindow([&](rt::Window& fw) {
            auto* f = dynamic_cast<registers::w_text_register_form*>(&fw);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            ASSERT_TRUE(realinput::type(QStringLiteral("Second")));
            // The cursor has not left the name, so the text is looked for with GetText, in what is
            // being edited, and not in the item's value.
            EXPECT_TRUE(f->dw_master->GetText().contains(QStringLiteral("Second")));
            rt::testing::clearMessages();
            // Queued before Esc because the question comes up while the key is handled. The
            // answers count the buttons from 1: 是, 否, 取消.
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            // IsValid comes first so that isOpen is not called on a form that is already gone.
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        // Counts the whole table without a condition, so a second row would show up whatever name
        // it had been stored under.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
        EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));
        rt::Close(list);
        realinput::settle();
    }
}

} // namespace

namespace {

// A right taken back while the list is open: its 新增, 修改 and 删除 refuse
// at once, reading the rights as they are stored now, and name the register;
// no form opens and the item stays.
TEST_F(TextRegisterByHand, ARightTakenBackWhileTheListIsOpenIsRefusedAtItsButtons)
{
    const QString operatorBefore = gs_operid;
    gs_operid = QStringLiteral("0007");
    for (const Case& c : kLists) {
        SCOPED_TRACE(c.list);
        const QString function = QString::fromUtf8(c.list);
        const QString table = QString::fromUtf8(c.table);
        // Stored before the list opens, so the list shows one row and 修改 and 删除 have an item to
        // work on. Without a row they could stop for that reason and not for the missing right.
        exec(QStringLiteral("INSERT INTO %1 (yw_code, yw_date, name, memo, salesman, human) "
                            "VALUES ('000001', '2026-03-01 08:00:00', '甲', '内容', 'li', 'li')").arg(table));
        // Clears the grants first, so the one inserted next is the only grant in the table, and
        // deleting it later leaves the operator none.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, :f, '1')"), {gs_operid, function});
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(function, nullptr, &w), 1);
        realinput::settle();
        auto* list = qobject_cast<registers::w_text_register_list*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->dw_report->RowCount(), 1);

        // The right goes straight from the table and the open window is not told. A list that kept
        // the rights it read on opening would still let the buttons through.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE func_id = :f"), {function});
        // The record of shown windows is not cleared here, so the test compares its size before
        // and after the three clicks.
        const std::size_t before = rt::testing::shownResponseWindows().size();
        for (const char* tool : {"新增", "修改", "删除"}) {
            SCOPED_TRACE(tool);
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);
            clickTool(*list->dw_toolbar, QString::fromUtf8(tool));
            realinput::settle();
            // For the first register and 新增 the text reads 您没有“管理手册”的权限，不能新增!. Comparing the whole
            // list also rules out a second message, such as a question before 删除. Both values go
            // into one arg() call, so neither is searched for placeholders of the other.
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("您没有“%1”的权限，不能%2!")
                                                       .arg(QString::fromUtf8(c.title), QString::fromUtf8(tool))}));
        }
        EXPECT_EQ(rt::testing::shownResponseWindows().size(), before) << "a form opened";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
        rt::Close(list);
        realinput::settle();
    }
    gs_operid = operatorBefore;
}

} // namespace

namespace {

// These tests open the forms directly through runFormOf with a request of ADD or MOD, without a
// list window behind them. The helpers are static and work on the data window or on the database
// connection.
class TextFormByHand : public RegistersTest {
protected:
    // Clicks into a field of the form and types, replacing what it held.
    static void typeInto(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        // Lets pending events run first, so the field's rectangle is read from a finished layout.
        // The helper returns void because the ASSERT macros need that; a failure ends the helper,
        // not the test that called it.
        realinput::settle();
        const QRect r = dw.itemRect(1, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), r.center());
        ASSERT_EQ(dw.GetColumnName(), column);
        // The column can be current while another widget has the keyboard, so the focus is checked
        // separately before anything is typed.
        ASSERT_EQ(realinput::focused(), dw.editor()) << "the click on " << column.toStdString() << " left the keys elsewhere";
        // Selects what the field holds, so the typing replaces it: Changed typed over Second
        // leaves Changed, not a mixture of the two.
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
        realinput::settle();
    }
    // Fills 管理手册表 only. Tests that open both forms on a stored item call it beside addItem with
    // the same number, so one MOD request fits both registers.
    static void addManualItem(const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO table_管理手册表 (yw_code, yw_date, name, memo, salesman, human) "
                            "VALUES (:c, '2026-03-01 08:00:00', :n, '内容', 'li', 'li')"),
             {code, name});
    }
    // Reads one text per row, so a query for several columns has to join them itself. The loop
    // ends at the first Fetch that does not return 0, and the order is the query's own, hence the
    // ORDER BY in queries that expect several rows.
    static QStringList texts(const QString& sql)
    {
        QStringList out;
        rt::Cursor c = rt::sqlca.DeclareCursor(sql);
        c.Open();
        QString s;
        while (c.Fetch({rt::Into(s)}) == 0)
            out << s;
        c.Close();
        return out;
    }
    struct Register {
        const char* form;
        const char* table;
    };
    static constexpr Register kRegisters[] = {{"w_manage_manual_register", "table_管理手册表"},
                                              {"w_standardization_manage_register", "table_标准化管理表"}};
};

// One form stays open for the whole run and the number shows how far it has come: First takes
// 000001, Second 000002, Third 000003, and 000004 is begun but never stored.
TEST_F(TextFormByHand, NewAfterASaveStartsTheNextItemAndAsksBeforeDroppingInput)
{
    for (const Register& reg : kRegisters) {
        SCOPED_TRACE(reg.form);
        const QString table = QString::fromUtf8(reg.table);
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(reg.form), request(QStringLiteral("ADD")),
                                                   [&](registers::w_text_register_form& f) {
            auto& dw = *f.dw_master;
            typeInto(dw, QStringLiteral("name"), QStringLiteral("First"));
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

            // 新增 on the stored item: the next number, nothing asked.
            rt::testing::clearMessages();
            // The item was just stored, so there is no input to lose and no answer is queued; a
            // question here would be an error.
            realinput::click(f.cb_new->widget());
            realinput::settle();
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000002"));
            EXPECT_TRUE(dw.GetItemString(1, QStringLiteral("name")).isEmpty());
            typeInto(dw, QStringLiteral("name"), QStringLiteral("Second"));
            realinput::click(f.cb_update->widget());
            ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

            // Typed and not stored: 取消 keeps it, 否 drops it for a new item.
            typeInto(dw, QStringLiteral("name"), QStringLiteral("Changed"));
            rt::testing::clearMessages();
            // Answer 3 is 取消: the form must stay on 000002 with the typed name, as if 新增 had not
            // been clicked.
            rt::testing::answerNextMessageBox(3);
            realinput::click(f.cb_new->widget());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("name")), QStringLiteral("Changed"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000002"));
            // Answer 2 is 否: the change is dropped and 000003 begins. The stored row keeps the
            // name Second, which the query at the end confirms.
            rt::testing::answerNextMessageBox(2);
            realinput::click(f.cb_new->widget());
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000003"));
            // 是 stores the typed item before the next one starts.
            typeInto(dw, QStringLiteral("name"), QStringLiteral("Third"));
            // Answer 1 is 是: Third is stored as 000003 first, and only then can the next item be
            // given 000004.
            rt::testing::answerNextMessageBox(1);
            realinput::click(f.cb_new->widget());
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000004"));
            // Has 否 ready in case closing asks about the item just begun, so that 000004 does not
            // reach the table.
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
        EXPECT_EQ(texts(QStringLiteral("SELECT yw_code || ' ' || name FROM %1 ORDER BY yw_code").arg(table)),
                  QStringList({"000001 First", "000002 Second", "000003 Third"}));
    }
}

// The two forms differ on purpose: with nothing changed the manual's form shows a notice, while
// the other stays silent. Neither reports a save.
TEST_F(TextFormByHand, SaveWithNothingChangedSaysSoInTheManualOnly)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addManualItem(QStringLiteral("000001"), QStringLiteral("甲"));
    // Local to this test and not the Case of the list tests: it carries the messages expected of
    // each form, an empty list meaning none.
    struct Case {
        const char* form;
        QStringList said;
    };
    for (const Case& c : {Case{"w_manage_manual_register", {QStringLiteral("提示/数据没有修改，无法保存")}},
                          Case{"w_standardization_manage_register", {}}}) {
        SCOPED_TRACE(c.form);
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(c.form),
                                                   request(QStringLiteral("MOD"), QStringLiteral("000001")),
                                                   [&](registers::w_text_register_form& f) {
            realinput::settle();
            // Drops whatever opening the form may have shown, so only messages from the save are
            // compared.
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            QStringList said;
            // Joins title and text with a slash so one comparison covers both: title 提示 and text
            // 数据没有修改，无法保存 become 提示/数据没有修改，无法保存.
            for (const auto& m : rt::testing::shownMessages())
                said << m.title + QLatin1Char('/') + m.text;
            EXPECT_EQ(said, c.said);
            EXPECT_EQ(f.ii_save_result, 0);
        });
    }
}

TEST_F(TextFormByHand, PrintShowsTheItemInThePreview)
{
    for (const Register& reg : kRegisters) {
        SCOPED_TRACE(reg.form);
        dialog_probe::standIn({"w_printview"});
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(reg.form), request(QStringLiteral("ADD")),
                                                   [&](registers::w_text_register_form& f) {
            ASSERT_TRUE(f.cb_2->visible());
            typeInto(*f.dw_master, QStringLiteral("name"), QStringLiteral("Printed"));
            // The item has been typed but not saved, so printing must work from what the form
            // holds and not from the table.
            realinput::click(f.cb_2->widget());
            EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")});
            EXPECT_EQ(dialog_probe::target, f.dw_master);
            EXPECT_EQ(dialog_probe::targetRows, 1);
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    }
}

// 打印 on the form prints the item on one portrait page: its number, name
// and content, each read back from the file as typed.
TEST_F(TextFormByHand, PrintedItemFitsOnePage)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Register& reg : kRegisters) {
        SCOPED_TRACE(reg.form);
        base::registerPrintWindows();
        // One file per form, so the second turn cannot read back what the first one printed.
        const QString path = dir.filePath(QString::fromUtf8(reg.form) + QStringLiteral(".pdf"));
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(reg.form), request(QStringLiteral("ADD")),
                                                   [&](registers::w_text_register_form& f) {
            typeInto(*f.dw_master, QStringLiteral("name"), QStringLiteral("车辆日常检查规程"));
            typeInto(*f.dw_master, QStringLiteral("memo"), QStringLiteral("出车前检查轮胎、灯光和制动"));
            bool printed = false;
            // A callback within a callback: the form is still open when its print button brings up
            // the preview, so this one is registered here, just before that click.
            rt::testing::onNextResponseWindow([&](rt::Window& w) {
                auto* p = qobject_cast<base::w_preview_base*>(&w);
                ASSERT_NE(p, nullptr);
                realinput::settle();
                EXPECT_EQ(p->em_page->text(), QStringLiteral("1/1"));
                // Sends the output to the PDF file, and has to be set before the print button is
                // clicked.
                p->dw_print->Modify(QStringLiteral("datawindow.print.filename='%1'").arg(path));
                realinput::click(p->cb_print->widget());
                printed = true;
            });
            realinput::click(f.cb_2->widget());
            ASSERT_TRUE(printed);
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
        const QStringList pages = officetest::pdfPages(path);
        ASSERT_EQ(pages.size(), 1);
        QString text = pages[0];
        // Text taken from a PDF can be broken by blanks and line ends that were never typed. With
        // white space removed, a phrase split over two lines is still found; the phrases searched
        // for contain none themselves.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& s : {QStringLiteral("000001"), QStringLiteral("车辆日常检查规程"), QStringLiteral("出车前检查轮胎、灯光和制动"),
                                 QStringLiteral("项目内容")})
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in\n" << pages[0].toStdString();
        EXPECT_EQ(officetest::radicalsIn(pages[0]), QString());
        EXPECT_FALSE(officetest::pdfPageIsLandscape(path, 1));
    }
}

// 项目内容 stored over several lines reads back as it was typed: 修改 shows
// each line in the content's edit, a line added there with Enter is stored
// after them.
TEST_F(TextFormByHand, ContentOfSeveralLinesReadsBackAndTakesAnotherLine)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addManualItem(QStringLiteral("000001"), QStringLiteral("甲"));
    for (const Register& reg : kRegisters) {
        SCOPED_TRACE(reg.form);
        const QString table = QString::fromUtf8(reg.table);
        // Needs no WHERE, since the item added above is the only row this test puts in the table.
        // The line break is part of the bound value.
        exec(QStringLiteral("UPDATE %1 SET memo = :m").arg(table), {rt::Value(QStringLiteral("Exits\nAlarms"))});
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(reg.form),
                                                   request(QStringLiteral("MOD"), QStringLiteral("000001")),
                                                   [&](registers::w_text_register_form& f) {
            auto& dw = *f.dw_master;
            realinput::settle();
            const QRect memo = dw.itemRect(1, QStringLiteral("memo"));
            ASSERT_FALSE(memo.isEmpty());
            realinput::click(dw.viewport(), QPoint(memo.center().x(), memo.top() + 10));
            auto* edit = qobject_cast<QPlainTextEdit*>(realinput::focused());
            ASSERT_NE(edit, nullptr) << "项目内容 is edited on one line";
            EXPECT_EQ(edit->toPlainText(), QStringLiteral("Exits\nAlarms"));
            // Ctrl+End goes to the end of the whole text. The click landed near the top, so End
            // alone would stop after Exits and Doors would end up between the two stored lines.
            ASSERT_TRUE(realinput::key(Qt::Key_End, Qt::ControlModifier));
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            ASSERT_TRUE(realinput::type(QStringLiteral("Doors")));
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("memo")), QStringLiteral("Exits\nAlarms\nDoors"));
        });
        // Reads the table after the form has closed, so the three lines are proved to be stored
        // and not merely held by the form.
        EXPECT_EQ(texts(QStringLiteral("SELECT memo FROM %1").arg(table)), QStringList{QStringLiteral("Exits\nAlarms\nDoors")});
    }
}

} // namespace

namespace {

// The text registers on a server of the test alone, which it stops and
// starts again as the clerk works.
using TextFormServerAway = OnOwnServer<TextFormByHand>;

// 新增 while the server is away: the form says the number cannot be made
// and opens without number and date; 保存 is refused while the server is
// still away, and once it is back the first 保存 stores the item with its
// number and date, the name typed kept, as does 是 to the question of a
// 新增 over an item begun the same way.
TEST_F(TextFormServerAway, AnItemBegunWhileTheServerIsAwayTakesItsNumberAndDateAtTheSave)
{
    const QString away = QStringLiteral("无法读取服务器时间，不能存盘!");
    for (const Register& reg : kRegisters) {
        SCOPED_TRACE(reg.form);
        const QString table = QString::fromUtf8(reg.table);
        // Stopped before the form opens, because the number is asked for on opening. The second
        // register needs this again, as the first turn ends with the server running.
        ASSERT_TRUE(server.stop());
        rt::testing::clearMessages();
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(reg.form), request(QStringLiteral("ADD")),
                                                   [&](registers::w_text_register_form& f) {
            auto& dw = *f.dw_master;
            // Only the start of the message is compared, so what follows it can vary without
            // failing the test.
            EXPECT_TRUE(messageTexts().join('|').startsWith(QStringLiteral("不能生成单据编号"))) << messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QString());
            EXPECT_FALSE(dw.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
            typeInto(dw, QStringLiteral("name"), QStringLiteral("甲项"));
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            // Exactly one message: the refused save must not also report success, and the typed
            // name has to survive for the next attempt.
            EXPECT_EQ(messageTexts(), QStringList({away}));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("name")), QStringLiteral("甲项"));

            ASSERT_TRUE(server.resume());
            rt::testing::clearMessages();
            // The same form and the same input as the refused save; only the server has changed.
            // The number is made now and is 000001, since nothing was stored before.
            realinput::click(f.cb_update->widget());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000001"));
            EXPECT_TRUE(dw.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("name")), QStringLiteral("甲项"));

            // The next item begun while the server is away, and 新增 over it
            // answered 是 once the server is back.
            ASSERT_TRUE(server.stop());
            realinput::click(f.cb_new->widget());
            realinput::settle();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QString());
            typeInto(dw, QStringLiteral("name"), QStringLiteral("乙项"));
            ASSERT_TRUE(server.resume());
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);
            realinput::click(f.cb_new->widget());
            realinput::settle();
            // The order matters: the question comes first, then the report that 乙项 was stored. 乙项
            // takes 000002 in that save, so the item begun after it shows 000003.
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000003"));
            rt::Close(&f);
        });
        // Rows without a date are left out by the condition, so finding both items proves that
        // their dates were stored along with their numbers.
        EXPECT_EQ(texts(QStringLiteral("SELECT yw_code || ' ' || name FROM %1 WHERE yw_date IS NOT NULL ORDER BY yw_code").arg(table)),
                  QStringList({"000001 甲项", "000002 乙项"}));
    }
}

} // namespace
