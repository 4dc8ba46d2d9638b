// The filter builder's OK: the expression each kind of condition gives, the
// rows the grid keeps, the messages for faulty rows, values with quotes and
// the saved conditions.
#include "filter_fixture.h"

#include <QFile>

namespace {

using namespace filtertest;

// One row of the condition grid as a test spells it out. A null `value` means the row is typed, so
// its value comes from the text; a non-null one means the row is picked, and both cells are
// written as given.
struct Cond {
    const char* col;
    const char* oper;
    const char* text;
    // The empty default suits the last condition, which needs no link because no row follows it.
    const char* logic = "";
    const char* value = nullptr;   // a picked value differing from its text
};

// Fills the condition grid as the clerk does: picks the column, types the
// value (or picks it), then the operator and the link.
void fill(base::w_set_dwfilter& w, const std::vector<Cond>& conds)
{
    // Rows already present are reused and none are removed, so an empty condition row from the
    // opening becomes the first condition. Two conditions then take one click on add.
    rt::dw::DataWindow& set = *w.dw_set;
    while (set.RowCount() < long(conds.size()))
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
    for (size_t i = 0; i < conds.size(); ++i) {
        const long r = long(i) + 1;
        const Cond& c = conds[i];
        // The column must go in first, because changing it empties text and value. A failed ASSERT
        // here leaves `fill` only; the calling script carries on with its next line.
        ASSERT_EQ(edit(set, r, QStringLiteral("col"), QString::fromUtf8(c.col)), 1) << c.col;
        if (c.value) {
            // A column with listed values refuses typing (`edit` gives -1), so the text and the
            // value behind it are written straight into the row, as a pick would leave them.
            set.SetItem(r, QStringLiteral("text"), rt::Value(QString::fromUtf8(c.text)));
            set.SetItem(r, QStringLiteral("value"), rt::Value(QString::fromUtf8(c.value)));
        } else if (*c.text) {
            ASSERT_EQ(edit(set, r, QStringLiteral("text"), QString::fromUtf8(c.text)), 1) << c.col;
        }
        // Written directly and not as an edit, so a null test does not empty the value at this
        // point. The text "left over" beside IS NULL is therefore still in the row when OK is
        // pressed.
        set.SetItem(r, QStringLiteral("oper"), rt::Value(QString::fromUtf8(c.oper)));
        // Adding a row supplies AND to the row before it, and this write replaces that, with an
        // empty link too. The case "no link between rows" depends on it. Editing a link on the
        // last row would also ask for a further row, which a direct write avoids.
        set.SetItem(r, QStringLiteral("logic"), rt::Value(QString::fromUtf8(c.logic)));
    }
}

// `expression` is compared character for character, doubled blanks included. `plates` may stand in
// any order, since it is sorted before the comparison.
struct FilterCase {
    const char* name;
    std::vector<Cond> conds;
    const char* expression;
    QStringList plates;
};

TEST_F(FilterTest, ConditionsOfEveryKindGiveTheirExpressionAndRows)
{
    // Dates and times are compared as text, so both sides need the same padded form: 2019/1/5
    // becomes 2019-01-05, and 9:00 becomes 09:00:00, which would otherwise sort after 10:00:00.
    // Formatting the column to its day also drops the time part. Numbers lose their commas,
    // 1,000.00 giving 1000, and a quote is written as ~'. In the last case 鄂A67890 is kept by its
    // state alone, since its tonnage is not above 10; read strictly from left to right, the final
    // AND would drop it.
    const FilterCase cases[] = {
        {"text matching", {{"车牌号码", "LIKE", "A12"}}, " ( 车牌号码 LIKE '%A12%')  ", {"鄂A12345"}},
        {"text not matching", {{"车牌号码", "NOT LIKE", "鄂A"}}, " ( 车牌号码 NOT LIKE '%鄂A%')  ", {"鄂B'001", "湘C100"}},
        {"text and date-time",
         {{"车牌号码", "LIKE", "A", "AND"}, {"年审到期时间", ">=", "2019-12-24"}},
         " ( 车牌号码 LIKE '%A%') AND  (STRING(年审到期时间,'YYYY-MM-DD') >= '2019-12-24')  ",
         {"鄂A67890"}},
        {"number, null test, picked value",
         {{"核定吨数", ">", "10", "OR"}, {"司机姓名", "IS NULL", "left over", "AND"}, {"车辆状态", "=", "可用", "", "可用"}},
         " ( 核定吨数 > 10 ) OR  ( 司机姓名 IS NULL  ) AND  ( 车辆状态 = '可用')  ",
         {"鄂A12345", "鄂B'001", "湘C100"}},
        {"a date in another spelling", {{"年审到期时间", "=", "2019/1/5"}},
         " (STRING(年审到期时间,'YYYY-MM-DD') = '2019-01-05')  ", {"鄂A12345"}},
        {"a date-time compared with a day", {{"年审到期时间", "=", "2019-12-24"}},
         " (STRING(年审到期时间,'YYYY-MM-DD') = '2019-12-24')  ", {"鄂A67890"}},
        {"an integer column", {{"座位数", ">=", "45"}}, " ( 座位数 >= 45 )  ", {"鄂A12345", "湘C100"}},
        {"a number with group commas", {{"核定吨数", "<", "1,000.00"}}, " ( 核定吨数 < 1000 )  ",
         {"鄂A12345", "鄂A67890", "鄂B'001", "湘C100"}},
        {"a time column", {{"发车时间", "<", "9:00"}}, " (STRING(发车时间,'hh:mm:ss') < '09:00:00')  ", {"鄂A12345"}},
        {"a date null test", {{"年审到期时间", "IS NOT NULL", ""}}, " ( 年审到期时间 IS NOT NULL  )  ",
         {"鄂A12345", "鄂A67890", "鄂B'001"}},
        {"a quote in the value", {{"车牌号码", "=", "鄂B'001"}}, " ( 车牌号码 = '鄂B~'001')  ", {"鄂B'001"}},
        {"a quote in a pattern", {{"司机姓名", "LIKE", "O'B"}}, " ( 司机姓名 LIKE '%O~'B%')  ", {"湘C100"}},
        {"a computed field", {{"C_LABEL", "=", "鄂A67890/停运"}}, " ( C_LABEL = '鄂A67890/停运')  ", {"鄂A67890"}},
        {"OR binds looser than AND",
         {{"车辆状态", "=", "停运", "OR", "停运"}, {"座位数", "<", "10", "AND"}, {"核定吨数", ">", "50"}},
         " ( 车辆状态 = '停运') OR  ( 座位数 < 10 ) AND  ( 核定吨数 > 50 )  ",
         {"鄂A67890"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same grid serves each case, so the filter of the case before is taken off first.
        // SetFilter only stores the expression; Filter applies it.
        grid->SetFilter(QStringLiteral(""));
        grid->Filter();
        // The script runs while the dialog is open. A successful OK closes it, and only then does
        // the answer come back for the checks below.
        const QString answer = runBuilder([&](base::w_set_dwfilter& w) {
            fill(w, c.conds);
            w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
        });
        EXPECT_EQ(answer, QStringLiteral("Y"));
        EXPECT_EQ(builderFilter, QString::fromUtf8(c.expression));
        EXPECT_EQ(shownPlates(), sorted(c.plates));
    }
}

// Pressing OK with no condition rows is a valid answer, not a fault: it gives "Y" and clears the
// expression that was set before.
TEST_F(FilterTest, AnEmptyConditionGridRemovesTheFilter)
{
    // Two of the four rows have more than 10 seats, so the return to four at the end shows that
    // the old filter is really gone.
    grid->SetFilter(QStringLiteral("座位数 > 10"));
    grid->Filter();
    ASSERT_EQ(grid->RowCount(), 2);
    const QString answer = runBuilder([&](base::w_set_dwfilter& w) {
        // One click is enough, because the dialog opens with a single condition row.
        w.uo_del->TriggerEvent(QStringLiteral("clicked"));
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(answer, QStringLiteral("Y"));
    EXPECT_EQ(grid->RowCount(), 4);
}

// `row` counts from 1 and, with `column`, names the cell that must be current after the refusal,
// so that the clerk can correct it at once.
struct CheckCase {
    const char* name;
    std::vector<Cond> conds;
    const char* message;
    long row;
    const char* column;
};

TEST_F(FilterTest, EachFaultyRowIsNamedAndTheDialogStaysOpen)
{
    // Where a row has two faults, the expected message shows which check comes first: 核定吨数 LIKE
    // abc is reported as not being a number, so the value is checked before the operator. That
    // case also has a sound first row, to prove that the number in the message is the row's own.
    // The values 2019-02-30 and 25:00 have the right shape but name no real day or time.
    const CheckCase cases[] = {
        {"no value", {{"车牌号码", "=", ""}}, "第[1]行取值为空，请重新输入!", 1, "text"},
        {"no link between rows", {{"车牌号码", "=", "a"}, {"车牌号码", "=", "b"}}, "第[1]行逻辑符为空，请重新输入!", 1, "logic"},
        {"a matching operator on a listed value", {{"车辆状态", "LIKE", "可用", "", "可用"}},
         "第[1]行不能使用匹配操作符，请重新输入!", 1, "oper"},
        {"a word for a number", {{"车牌号码", "=", "a", "AND"}, {"核定吨数", "LIKE", "abc"}},
         "第[2]行取值必须为数字类型，请重新输入!", 2, "text"},
        {"a pattern on a number", {{"座位数", "LIKE", "4"}}, "第[1]行为数字类型，故不能使用匹配操作符，请重新输入!", 1, "oper"},
        {"no date", {{"年审到期时间", ">", "2019-02-30"}}, "第[1]行取值必须为日期类型，请重新输入!", 1, "text"},
        {"a pattern on a date", {{"年审到期时间", "LIKE", "2019-01-05"}}, "第[1]行为日期类型，故不能使用匹配操作符，请重新输入!", 1,
         "oper"},
        {"no time", {{"发车时间", "=", "25:00"}}, "第[1]行取值必须为时间类型，请重新输入!", 1, "text"},
        {"a pattern on a time", {{"发车时间", "LIKE", "08:30"}}, "第[1]行为时间类型，故不能使用匹配操作符，请重新输入!", 1, "oper"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a case that shows no message could pass on the one left by the case
        // before.
        rt::testing::clearMessages();
        long row = 0;
        QString column;
        QString answer = runBuilder([&](base::w_set_dwfilter& w) {
            fill(w, c.conds);
            w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
            // OK must leave the window open when a row is refused. Row and column are read here,
            // before Cancel closes the dialog, and compared afterwards.
            ASSERT_TRUE(w.isOpen());
            row = w.dw_set->GetRow();
            column = w.dw_set->GetColumnName();
            // The refused OK gives no answer of its own; Cancel ends the dialog and supplies the
            // "N" expected below.
            w.uob_cancel->TriggerEvent(QStringLiteral("clicked"));
        });
        EXPECT_EQ(answer, QStringLiteral("N"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示信息"));
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::Exclamation);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, QString::fromLatin1(c.column));
        EXPECT_EQ(grid->RowCount(), 4) << "nothing is applied";
    }
}

// Rows as a saved file can bring them: set straight into the grid.
TEST_F(FilterTest, RowsTheGridCannotHoldAreRefused)
{
    // The condition's members are, in order, col, oper, text, logic, type, value, coltype and
    // dbname, so the fifth entry of each case is the type and the sixth the value.
    struct Raw {
        base::filter::Condition c;
        const char* message;
        const char* column;
    };
    // Column and operator must each match a known entry as a whole. "= 'x' or 车牌号码 =" begins with
    // a valid operator and is still refused, and "Name" is refused because the builder does not
    // offer it as a column.
    const Raw cases[] = {
        {{"", "=", "a", "", "0", "a", "char", ""}, "第[1]行项目为空，请重新输入!", "col"},
        {{"车牌号码", "", "a", "", "0", "a", "char", ""}, "第[1]行操作符为空，请重新输入!", "oper"},
        {{"车牌号码 = 'x' or 车牌号码", "=", "a", "", "0", "a", "char", ""}, "第[1]行项目不存在，请重新选择!", "col"},
        {{"车牌号码", "= 'x' or 车牌号码 =", "a", "", "0", "a", "char", ""}, "第[1]行操作符不正确，请重新选择!", "oper"},
        {{"Name", "=", "a", "", "0", "a", "char", ""}, "第[1]行项目不存在，请重新选择!", "col"},
    };
    for (const Raw& c : cases) {
        SCOPED_TRACE(c.message);
        rt::testing::clearMessages();
        QString column;
        runBuilder([&](base::w_set_dwfilter& w) {
            // SetItem stores the cells as they are, without the checks an edit goes through, so it
            // is OK that has to catch them. Link and dbname are left out: both are empty in these
            // cases, and a single row needs no link.
            const std::pair<const char*, QString> fields[] = {{"col", c.c.col},   {"oper", c.c.oper},
                                                              {"text", c.c.text}, {"type", c.c.type},
                                                              {"value", c.c.value}, {"coltype", c.c.coltype}};
            for (const auto& [name, v] : fields)
                w.dw_set->SetItem(1, QString::fromLatin1(name), rt::Value(v));
            w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
            column = w.dw_set->GetColumnName();
            // The refusal has left the dialog open, so the script has to close it.
            w.cancel();
        });
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(column, QString::fromLatin1(c.column));
    }
    // A link other than AND or OR between rows.
    rt::testing::clearMessages();
    runBuilder([&](base::w_set_dwfilter& w) {
        fill(w, {{"车牌号码", "=", "a", "AND"}, {"车牌号码", "=", "b"}});
        // The valid link from `fill` is overwritten in row 1, because the last row's link is not
        // needed and would not show the check.
        w.dw_set->SetItem(1, QStringLiteral("logic"), rt::Value(QStringLiteral(") or (1=1")));
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
        w.cancel();
    });
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("第[1]行逻辑符不正确，请重新选择!"));
    EXPECT_EQ(grid->RowCount(), 4);
}

// The second row is faulty on purpose: its refusal keeps the dialog open, so the first row can be
// read after OK has worked on it.
TEST_F(FilterTest, ANullTestSheddsItsValueBeforeTheLaterChecks)
{
    QString text, value;
    runBuilder([&](base::w_set_dwfilter& w) {
        fill(w, {{"司机姓名", "IS NULL", "张三", "AND"}, {"核定吨数", "=", "x"}});
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
        // QString treats null and empty as equal, so the checks below accept either form of an
        // emptied cell.
        text = w.dw_set->GetItemString(1, QStringLiteral("text"));
        value = w.dw_set->GetItemString(1, QStringLiteral("value"));
        w.cancel();
    });
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("第[2]行取值必须为数字类型，请重新输入!"));
    EXPECT_EQ(text, QStringLiteral(""));
    EXPECT_EQ(value, QStringLiteral(""));
}

TEST_F(FilterTest, SavedConditionsWithOddCharactersComeBackEqual)
{
    // The values hold the very marks the saved form uses: ^t between fields and ^r^n between rows,
    // here as plain characters, besides real tabs, real line breaks, carets, quotes and tildes.
    // Each must come back as data and not split a field or a row.
    const std::vector<base::filter::Condition> saved = {
        {"车牌号码", "LIKE", "a^tb^r^nc", "AND", "0", "a^tb^r^nc", "char", "TABLE_车辆登记表.车牌号码"},
        {"司机姓名", "=", "tab\there", "OR", "0", "tab\there", "char", "TABLE_车辆登记表.司机姓名"},
        {"车辆状态", "=", "可用", "AND", "1", "可用", "char", "TABLE_车辆登记表.车辆状态"},
        {"司机姓名", "<>", "line\r\nbreak ^^ \" ' ~", "", "0", "line\r\nbreak ^^ \" ' ~", "char",
         "TABLE_车辆登记表.司机姓名"},
    };
    const QString answer = runBuilder([&](base::w_set_dwfilter& w) {
        // The row from the opening goes first, so that the saved conditions become rows 1 to 4 and
        // can be compared by position later.
        w.uo_del->TriggerEvent(QStringLiteral("clicked"));
        for (const base::filter::Condition& c : saved) {
            // InsertRow(0) appends the row and returns its number, which the writes below use.
            const long r = w.dw_set->InsertRow(0);
            const std::pair<const char*, QString> fields[] = {
                {"col", c.col},     {"oper", c.oper},   {"text", c.text},       {"logic", c.logic},
                {"type", c.type},   {"value", c.value}, {"coltype", c.coltype}, {"dbname", c.dbname},
            };
            for (const auto& [name, v] : fields)
                w.dw_set->SetItem(r, QString::fromLatin1(name), rt::Value(v));
        }
        // Saving is part of OK, so the box has to be ticked before the click.
        w.cbx_save->setChecked(true);
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_EQ(answer, QStringLiteral("Y"));
    // Only the third and fourth rows can match: a listed state and a driver.
    EXPECT_EQ(shownPlates(), sorted({"鄂A12345", "鄂B'001", "湘C100"}));

    // The file holds one line for the grid's object.
    QFile f(gs_searchfile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("[d_filter_vehicles]"));
    // Two line ends are the section header's and the entry's. A raw line break from the fourth
    // value would raise the count.
    EXPECT_EQ(bytes.count('\n'), 2) << bytes.toStdString();

    std::vector<base::filter::Condition> back;
    // A second opening with nothing filled in: the rows it shows can only be those read back from
    // the saved entry.
    runBuilder([&](base::w_set_dwfilter& w) {
        back = w.conditions();
        w.cancel();
    });
    EXPECT_EQ(back, saved);
}

// Splitting at each ^t turns the text "a^tb" into text "a" and link "b", and the empty link lands
// in the type. The shift ends at ^r^n, so the second row, with its eight fields, is read whole.
TEST_F(FilterTest, ConditionsSavedInTheOldFormReadTheOldWay)
{
    // Written without escapes: a value holding "^t" shifts the fields.
    ASSERT_EQ(rt::SetProfileString(gs_searchfile, QStringLiteral("d_filter_vehicles"), QStringLiteral("FilterString"),
                                   QStringLiteral("车牌号码^t=^ta^tb^t^t0^ta^tchar^t^r^n司机姓名^tIS NULL^t^t^t0^t^tchar^tX")),
              1);
    std::vector<base::filter::Condition> back;
    runBuilder([&](base::w_set_dwfilter& w) {
        back = w.conditions();
        w.cancel();
    });
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].text, QStringLiteral("a"));
    EXPECT_EQ(back[0].logic, QStringLiteral("b"));
    EXPECT_EQ(back[0].type, QStringLiteral(""));
    EXPECT_EQ(back[1], (base::filter::Condition{"司机姓名", "IS NULL", "", "", "0", "", "char", "X"}));
}

TEST_F(FilterTest, NothingIsSavedUnlessAskedAndAFailedSaveIsSaid)
{
    // The save box is left as it opens, so this also fixes its starting state as unticked.
    runBuilder([&](base::w_set_dwfilter& w) {
        fill(w, {{"车牌号码", "LIKE", "鄂"}});
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_FALSE(QFile::exists(gs_searchfile));

    // Nothing creates these folders, so the file cannot be written and the save has to fail.
    gs_searchfile = dir.filePath(QStringLiteral("missing/folder/search.ini"));
    rt::testing::clearMessages();
    const QString answer = runBuilder([&](base::w_set_dwfilter& w) {
        fill(w, {{"车牌号码", "LIKE", "湘"}});
        w.cbx_save->setChecked(true);
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(answer, QStringLiteral("Y"));
    // A failed save does not undo the filter. The run before kept only plates with 鄂, so 湘C100 was
    // hidden when this one began: the new expression replaces the old and is tested against every
    // row of the grid.
    EXPECT_EQ(plates(), QStringList({"湘C100"}));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("查询条件保存失败!"));
}

} // namespace
