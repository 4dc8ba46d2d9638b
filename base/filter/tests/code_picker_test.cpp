// The code picker: a read-only grid over the opener's query, handing back
// the named column of the row picked.
#include "base/filter/w_report_code_select.h"
#include "filter_fixture.h"

namespace {

using namespace filtertest;

// Runs the picker against the test database. Each test hands `pick` a look-up text and a script
// that must close the window, then judges the answer.
class CodePicker : public FilterTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the connection is needed because the picker runs its
        // statement through `rt::sqlca`.
        FilterTest::SetUp();
        connectDatabase();
    }
    // Opens the picker with a look-up text; `script` works it. The answer,
    // or nullopt when it closed without one.
    std::optional<QString> pick(const QString& lookup, const std::function<void(base::w_report_code_select&)>& script)
    {
        // The hook must be in place before the window opens, since OpenWithParm returns only once
        // the window has closed. If another kind of window appears, the ASSERT leaves the hook and
        // `script` is not run.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* p = qobject_cast<base::w_report_code_select*>(&w);
            ASSERT_NE(p, nullptr);
            script(*p);
        });
        rt::OpenWithParm(QStringLiteral("w_report_code_select"), rt::Parm(lookup));
        // Closing without an answer leaves the text parameter null.
        if (rt::message().StringParm.isNull())
            return std::nullopt;
        // An empty string that is not null still counts as an answer. OK on an empty grid gives
        // one, while Cancel gives nullopt.
        return rt::message().StringParm;
    }
    static long typeCount()
    {
        // If the query fails, -1 stays and cannot be taken for the expected 3.
        long n = -1;
        rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM ba_car_type"), {}, {n});
        return n;
    }
    static void doubleClick(base::w_report_code_select& w, long row, const rt::dw::DwObject& dwo = {})
    {
        // The row is the third argument and the object clicked the fourth. Row 0 with a header
        // object stands for a click on a heading.
        w.dw_1->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, row, dwo});
    }
};

// The statement comes before the "&" and the column to hand back after it. The rows arrive as H,
// K, X, so row 2 answers K and row 3 answers X.
const QString kLookup = QStringLiteral("SELECT type_code, type_name FROM ba_car_type ORDER BY type_code&type_code");

TEST_F(CodePicker, HandsBackTheChosenCodeOnOkAndOnDoubleClick)
{
    QStringList headers;
    long rows = 0;
    const auto onOk = pick(kLookup, [&](base::w_report_code_select& w) {
        rows = w.dw_1->RowCount();
        headers << w.dw_1->Describe(QStringLiteral("type_code_t.text"))
                << w.dw_1->Describe(QStringLiteral("type_name_t.text"));
        EXPECT_EQ(w.title(), QStringLiteral("通用选择"));
        w.dw_1->SetRow(2);
        // The current row is the one row shown selected.
        EXPECT_EQ(w.dw_1->GetSelectedRow(0), 2);
        // GetSelectedRow searches after the row given and returns 0 when it finds none. Row 2 from
        // 0, then nothing from 2, proves that exactly one row is selected.
        EXPECT_EQ(w.dw_1->GetSelectedRow(2), 0);
        w.cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(headers, QStringList({"type_code", "type_name"}));
    EXPECT_EQ(onOk, QStringLiteral("K"));

    EXPECT_EQ(pick(kLookup, [&](base::w_report_code_select& w) { doubleClick(w, 3); }), QStringLiteral("X"));
    EXPECT_EQ(pick(kLookup, [&](base::w_report_code_select& w) { w.cb_2->TriggerEvent(QStringLiteral("clicked")); }),
              std::nullopt);
}

TEST_F(CodePicker, ADoubleClickOnAHeaderSortsAndStaysOpen)
{
    QStringList order;
    const auto answer = pick(kLookup, [&](base::w_report_code_select& w) {
        rt::dw::DwObject header;
        header.name = QStringLiteral("type_name_t");
        header.type = QStringLiteral("text");
        header.band = QStringLiteral("header");
        doubleClick(w, 0, header);
        // Both clicks must sort and neither may count as a choice, although a double click on a
        // row closes the window.
        doubleClick(w, 0, header);   // the second time descending
        EXPECT_TRUE(w.isOpen());
        for (long r = 1; r <= w.dw_1->RowCount(); ++r)
            order << w.dw_1->GetItemString(r, QStringLiteral("type_code"));
        // Read-only: nothing can be typed in.
        EXPECT_EQ(w.dw_1->Describe(QStringLiteral("DataWindow.ReadOnly")), QStringLiteral("yes"));
        w.dw_1->SetRow(1);
        w.cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(order.size(), 3);
    // OK must answer from row 1 as it stands after sorting. `value(0)` gives an empty string for
    // an empty list, so a failed read shows up as a mismatch and not a crash.
    EXPECT_EQ(answer, order.value(0));
    EXPECT_NE(order, QStringList({"H", "K", "X"}));
}

TEST_F(CodePicker, NoRowsOrABadStatementLeaveAnEmptyGrid)
{
    // No rows, a statement the database rejects and a text without "&" all end alike: the window
    // opens with 0 rows, and OK answers with an empty string.
    const QString cases[] = {
        QStringLiteral("SELECT type_code FROM ba_car_type WHERE 1 = 0&type_code"),
        QStringLiteral("SELECT type_code FROM no_such_table&type_code"),
        QStringLiteral("SELECT type_code FROM ba_car_type"),   // no "&": no statement
    };
    for (const QString& lookup : cases) {
        SCOPED_TRACE(lookup.toStdString());
        long rows = -1;
        const auto answer = pick(lookup, [&](base::w_report_code_select& w) {
            rows = w.dw_1->RowCount();
            w.cb_1->TriggerEvent(QStringLiteral("clicked"));
        });
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(answer, QStringLiteral(""));
    }
}

TEST_F(CodePicker, OnlyAQueryRunsNothingThatWrites)
{
    // Looking at the first word is not enough: the third text begins with SELECT and goes on to a
    // DELETE, and the fourth begins with WITH and still deletes.
    const QString refused[] = {
        QStringLiteral("DELETE FROM ba_car_type&type_code"),
        QStringLiteral("UPDATE ba_car_type SET type_name = 'x'&type_code"),
        QStringLiteral("SELECT type_code FROM ba_car_type; DELETE FROM ba_car_type&type_code"),
        QStringLiteral("WITH t AS (SELECT 'H' AS c) DELETE FROM ba_car_type WHERE type_code IN (SELECT c FROM t)&c"),
        QStringLiteral("DROP TABLE ba_car_type&type_code"),
    };
    for (const QString& lookup : refused) {
        SCOPED_TRACE(lookup.toStdString());
        long rows = -1;
        pick(lookup, [&](base::w_report_code_select& w) {
            rows = w.dw_1->RowCount();
            w.cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
        EXPECT_EQ(rows, 0);
        // The count runs on the picker's own connection, so it would also see a deletion not yet
        // committed. The count after the rollback shows what the table keeps.
        EXPECT_EQ(typeCount(), 3);
    }
    rt::sqlca.Rollback();
    EXPECT_EQ(typeCount(), 3);

    QString error;
    bool isRefusal = false;
    // A refusal returns an empty syntax and sets its own flag, which lets a caller tell it from
    // other causes of an empty result.
    EXPECT_TRUE(base::gridSyntaxFromSql(rt::sqlca, QStringLiteral("DELETE FROM ba_car_type"), &error, &isRefusal)
                    .isEmpty());
    EXPECT_TRUE(isRefusal);
    EXPECT_EQ(error, QStringLiteral("通用选择只能执行查询语句!"));
    // Comments ahead of SELECT are passed over when the kind of statement is judged, so this
    // counts as a query.
    EXPECT_FALSE(base::gridSyntaxFromSql(rt::sqlca, QStringLiteral(" /* 车型 */\n-- 全部\n SELECT type_code FROM ba_car_type"),
                                         &error, &isRefusal)
                     .isEmpty());
}

TEST_F(CodePicker, TheColumnNameIsEverythingAfterTheFirstAmpersand)
{
    // Quotes and tildes in the statement reach the database unchanged.
    const QString lookup =
        QStringLiteral("SELECT type_code, '\"~' || type_name AS label, count(*) FROM ba_car_type GROUP BY type_code, "
                       "type_name ORDER BY type_code&label");
    // The column is found by its alias: in the first row the text "~ is joined to 货车, and both
    // characters must survive the way to the database and back.
    EXPECT_EQ(pick(lookup, [&](base::w_report_code_select& w) { doubleClick(w, 1); }), QStringLiteral("\"~货车"));
    const auto twice = pick(kLookup + QStringLiteral("&x"), [&](base::w_report_code_select& w) {
        // Only the first "&" divides the text, so the second belongs to the column name, and no
        // column is called type_code&x.
        EXPECT_EQ(w.is_select, QStringLiteral("type_code&x"));
        doubleClick(w, 1);
    });
    EXPECT_EQ(twice, std::nullopt) << "no column of that name: a null code, which is no choice";
}

} // namespace
