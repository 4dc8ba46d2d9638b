// Fixed fees, annual inspections and insurance policies as the clerk enters
// them: the new record, the required fields in order, the vehicle's due
// dates that a review fee moves, modifying and showing a record, and the
// insurance certificate kept in the data folder.
#include "upkeep_fixture.h"

#include <QColor>
#include <QImage>
#include <QRegularExpression>

using vehicles::w_car_cost_register_add;
using vehicles::w_car_insurance_register_add;
using vehicles::w_car_nj_register_add;
using vehicles::w_car_record_form;

namespace {

// Drives the fee, inspection and insurance forms the way a clerk would and checks the messages
// shown, the rows stored and the vehicle's due dates. A test opens a form by class name with an
// ADD, MOD or SHOW request and hands over a lambda that does the clerk's work while the form is
// open. The lambda fills fields, presses buttons through the fixture and reads the last message.
// After the form closes, the test queries the database again, so a result must have been stored
// and not merely displayed.
class UpkeepFormTest : public UpkeepTest {
protected:
    // Reads one due date of a vehicle from the database as its first ten characters, so
    // '2027-01-01 00:00:00' compares as 2027-01-01 whatever time is stored. The column name is put
    // into the SQL text because a name cannot be a bound value; the plate is bound.
    static QString due(const QString& column, const QString& plate = QStringLiteral("鄂A10001"))
    {
        return text(QStringLiteral("SELECT substr(%1, 1, 10) FROM table_车辆登记表 WHERE 车牌号码 = :p").arg(column), {plate});
    }
    // Returns what the form answers when it closes. The tests that need it check has_value()
    // before they read the plate from it.
    template <class Form, class F> std::optional<base::s_open> open(const QString& cls, const base::s_open& req, F&& clerk)
    {
        return runForm<Form>(cls, req, std::forward<F>(clerk));
    }
    // A fee for the plate, handled by 武汉运管处, due again on `next`.
    static void fillFee(w_car_cost_register_add& f, const QString& item, const QDate& next,
                        const QString& plate = QStringLiteral("鄂A10001"))
    {
        // The item is set first and checked again at the end, after the other fields have been
        // filled, so a later entry that disturbed it would be noticed here and not as a puzzling
        // due date.
        enter(*f.dw_master, QStringLiteral("price_xm"), item);
        enter(*f.dw_master, QStringLiteral("charge_unit"), QStringLiteral("武汉运管处"));
        type(*f.dw_master, QStringLiteral("cp"), plate);
        type(*f.dw_master, QStringLiteral("pay_price"), QStringLiteral("300"));
        // An invalid QDate becomes a null QDateTime, which leaves the due day empty; the test of
        // the missing due day relies on this. A valid day is given the time 10:00, so callers
        // compare days only.
        f.uo_date->of_setvalue(next.isValid() ? QDateTime(next, QTime(10, 0)) : QDateTime());
        // A failed ASSERT returns from this helper only; the calling lambda goes on, marked as
        // failed.
        ASSERT_EQ(f.dw_master->GetItemString(1, QStringLiteral("price_xm")), item) << "price_xm";
    }
};

// The template's behaviour over the three registers: a new record's
// number, dates and operator, and the required fields in their order.
TEST_F(UpkeepFormTest, NewRecordsAndTheirRequiredFields)
{
    struct Case {
        const char* form;
        const char* title;
        const char* pattern;   // of the number
        // The order of the pairs is part of what is tested: the save must name them in exactly
        // this sequence.
        std::vector<std::pair<const char*, const char*>> required;   // column, message
        const char* eventDate;
        const char* unchanged;   // what 保存 says with nothing changed ("" nothing)
        rt::Icon icon;           // of the save's refusals
    };
    const Case cases[] = {
        {"w_car_cost_register_add", "固费记录", "^JY\\d{14,16}$",
         {{"charge_unit", "收费单位'' 字段不能为空!"}, {"cp", "车牌号码'' 字段不能为空!"}}, "pay_date", "数据没有修改，无法保存", rt::Icon::StopSign},
        {"w_car_nj_register_add", "年检记录", "^NJ\\d{10}$",
         {{"cgs", "车管所'' 字段不能为空!"}, {"cp", "车牌号码'' 字段不能为空!"}}, "nj_date", "", rt::Icon::Information},
        {"w_car_insurance_register_add", "保险记录", "^BX\\d{14,16}$",
         {{"policy_no", "投保单号'' 字段不能为空!"}, {"cp", "车牌号码'' 字段不能为空!"}}, "tb_date", "数据没有修改，无法保存", rt::Icon::StopSign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The form is handled through the type w_car_record_form, so one body serves all three
        // registers; the class name alone decides which one opens.
        const auto answer = open<w_car_record_form>(QString::fromUtf8(c.form), ask(QStringLiteral("ADD")), [&](w_car_record_form& f) {
            auto& dw = *f.dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_EQ(f.title(), QString::fromUtf8(c.title));
            // Remembered before the first save, so that the stored row can be looked up under the
            // very number the clerk was shown.
            const QString code = item(dw, QStringLiteral("yw_code"));
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.pattern)).match(code).hasMatch()) << code.toStdString();
            EXPECT_EQ(item(dw, QStringLiteral("human")), QStringLiteral("op01"));
            // The event's day is the record's, kept as a day (the field shows no time).
            EXPECT_EQ(dw.GetItemDateTime(1, QString::fromUtf8(c.eventDate)),
                      QDateTime(dw.GetItemDateTime(1, QStringLiteral("yw_date")).date(), QTime(0, 0)));
            EXPECT_FALSE(f.cb_delete->enabled());
            // Something typed, nothing required: the first required field is named.
            type(dw, QStringLiteral("selfno"), QStringLiteral("Z-1"));
            // Each pass presses save, expects the first field still empty to be named, then fills
            // it so that the next press gets one step further. For the fee form the first press
            // names charge_unit, the second names cp, and the press after the loop stores the
            // record.
            for (const auto& [column, message] : c.required) {
                // The press clears earlier messages first, so the last message read below belongs
                // to this save.
                press(*f.cb_update);
                EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
                EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(message));
                EXPECT_EQ(rt::testing::lastMessage().icon, c.icon);
                // The plate is typed as text; the other columns go through enter with a value
                // chosen by name. A column without a branch of its own receives 武汉车管所, so a new
                // required field needs its own value here.
                if (QLatin1String(column) == QLatin1String("cp"))
                    type(dw, QStringLiteral("cp"), QStringLiteral("鄂A10002"));
                else
                    enter(dw, QString::fromUtf8(column),
                          QLatin1String(column) == QLatin1String("policy_no")     ? QStringLiteral("PA-889")
                          : QLatin1String(column) == QLatin1String("charge_unit") ? QStringLiteral("武汉运管处")
                                                                                   : QStringLiteral("武汉车管所"));
            }
            // Checked before the successful save: the refused attempts must not have left a row
            // behind.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(f.profile().table)), 0);
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
            // Asking for 'Z-1' as well shows that text typed before the refusals survived them and
            // was stored with the rest.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = :c AND selfno = 'Z-1' AND cp = '鄂A10002'")
                                .arg(f.profile().table),
                            {code}),
                      1);
            // Re-read as stored: its row number is there.
            EXPECT_FALSE(dw.GetItemValue(1, QStringLiteral("xh")).isNull());
            // 保存 again with nothing changed.
            rt::testing::clearMessages();
            press(*f.cb_update);
            // Compares the whole list of messages, so an additional message fails too. An empty
            // expected text means the list itself must be empty, not that it holds a blank
            // message.
            EXPECT_EQ(messageTexts(), *c.unchanged ? QStringList{QString::fromUtf8(c.unchanged)} : QStringList());
            press(*f.cb_close);
        });
        ASSERT_TRUE(answer.has_value());
        // The closed form answers with the plate that was saved, here the one typed in the loop.
        EXPECT_EQ(answer->unit, QStringLiteral("鄂A10002"));
    }
}

// Each review item moves its own due date of the vehicle; other fees move
// none.
TEST_F(UpkeepFormTest, ReviewFeesMoveTheVehiclesDueDate)
{
    // Case::moved indexes this list, so its order and the numbers in the cases must change
    // together.
    const QStringList columns = {QStringLiteral("年审到期时间"), QStringLiteral("二级维护到期时间"), QStringLiteral("营运证期时间")};
    struct Case {
        const char* item;
        int moved;   // index into columns, -1 none
    };
    const Case cases[] = {{"行驶证年审", 0}, {"二级维护年审", 1}, {"营运证年审", 2}, {"养路费", -1}};
    // Every fee gets its own day, 2027-03-01 to 2027-03-04, so a date written by an earlier fee
    // cannot pass for the one expected now.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Taken anew for each item because the vehicle keeps the dates moved by earlier passes. In
        // the second pass 年审到期时间 must still be 2027-03-01 while 二级维护到期时间 becomes 2027-03-02.
        QStringList before;
        for (const QString& col : columns)
            before << due(col);
        const QDate next(2027, 3, day++);
        open<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"), ask(QStringLiteral("ADD")), [&](w_car_cost_register_add& f) {
            fillFee(f, QString::fromUtf8(c.item), next);
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
            press(*f.cb_close);
        });
        // Checks the columns that should stay as well as the one that should move. With -1 no
        // index matches, so 养路费 must leave all three as they were, and its 2027-03-04 may appear
        // in none of them.
        for (int i = 0; i < columns.size(); ++i)
            EXPECT_EQ(due(columns[i]), i == c.moved ? next.toString(Qt::ISODate) : before[i]) << columns[i].toStdString();
    }
}

// The vehicle is already due on 2028-06-01 and the fee says 2027-06-01. The save succeeds and the
// fee row keeps its own earlier day, but the vehicle's date stays at the later one.
TEST_F(UpkeepFormTest, AnOlderFeeNeverMovesALaterDueDateBack)
{
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 年审到期时间 = '2028-06-01 00:00:00' WHERE 车牌号码 = '鄂A10001'"));
    open<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"), ask(QStringLiteral("ADD")), [&](w_car_cost_register_add& f) {
        fillFee(f, QStringLiteral("行驶证年审"), QDate(2027, 6, 1));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    EXPECT_EQ(due(QStringLiteral("年审到期时间")), QStringLiteral("2028-06-01"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_cost_register WHERE substr(next_pay, 1, 10) = '2027-06-01'")), 1);
}

// One form goes through three stages: a save refused for want of a due day, a save the database
// rejects, and a save that succeeds once the obstacle is gone. The vehicle's date must stay at
// 2026-01-01 through the first two.
TEST_F(UpkeepFormTest, AReviewFeeNeedsItsDueDayAndAFailedSaveChangesNothing)
{
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 二级维护到期时间 = '2026-01-01 00:00:00' WHERE 车牌号码 = '鄂A10001'"));
    open<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"), ask(QStringLiteral("ADD")), [&](w_car_cost_register_add& f) {
        fillFee(f, QStringLiteral("二级维护年审"), QDate());
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("下次缴费'' 字段不能为空!"));
        EXPECT_EQ(due(QStringLiteral("二级维护到期时间")), QStringLiteral("2026-01-01"));
        // The fee cannot be stored: the vehicle keeps its date as well.
        exec(QStringLiteral("CREATE TRIGGER fee_refused BEFORE INSERT ON kivu_car_cost_register BEGIN "
                            "SELECT RAISE(ABORT, '登记已关闭'); END"));
        // With the due day supplied, the trigger is the only obstacle left, so the failure below
        // comes from the insert and not from the field check.
        f.uo_date->of_setvalue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(due(QStringLiteral("二级维护到期时间")), QStringLiteral("2026-01-01"));
        // Together with the unchanged due date above, this shows that the fee and the vehicle's
        // date are stored together or not at all.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_cost_register")), 0);
        // The entries must remain in the form after the failure, because the retry below saves
        // them without typing anything again.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        exec(QStringLiteral("DROP TRIGGER fee_refused"));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    // 2027-01-01 is later than the 2026-01-01 held so far, so this time the date moves.
    EXPECT_EQ(due(QStringLiteral("二级维护到期时间")), QStringLiteral("2027-01-01"));
}

TEST_F(UpkeepFormTest, ModifyKeepsTheDueDayAndShowIsReadOnly)
{
    // The fee's next_pay and the vehicle's due date are given the same day, 2025-03-01, so a
    // change to either during the edit shows up.
    exec(QStringLiteral("INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, pay_date, price_xm, charge_unit, next_pay, human) "
                        "VALUES ('JY24030110000011', '2024-03-01 10:00:00', '鄂A10001', '2024-03-01 10:00:00', '行驶证年审', "
                        "'武汉运管处', '2025-03-01 00:00:00', 'op02')"));
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 年审到期时间 = '2025-03-01 00:00:00' WHERE 车牌号码 = '鄂A10001'"));
    open<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"), ask(QStringLiteral("MOD"), QStringLiteral("JY24030110000011")),
                                  [&](w_car_cost_register_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // The due day sits in a control of its own beside the data window, so the form has to fill
        // it from the stored next_pay; left empty, it could lose the day at the next save.
        EXPECT_EQ(f.uo_date->of_getdatetime().date(), QDate(2025, 3, 1));
        EXPECT_TRUE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        type(*f.dw_master, QStringLiteral("fy_memo"), QStringLiteral("补交"));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    // Only the memo was edited, so the row must keep its due day and the vehicle its date.
    EXPECT_EQ(text(QStringLiteral("SELECT substr(next_pay, 1, 10) FROM kivu_car_cost_register")), QStringLiteral("2025-03-01"));
    EXPECT_EQ(due(QStringLiteral("年审到期时间")), QStringLiteral("2025-03-01"));
    EXPECT_EQ(text(QStringLiteral("SELECT fy_memo FROM kivu_car_cost_register")), QStringLiteral("补交"));

    const auto answer = open<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"),
                                                      ask(QStringLiteral("SHOW"), QStringLiteral("JY24030110000011")),
                                                      [&](w_car_cost_register_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_FALSE(f.cb_1->enabled());
        EXPECT_TRUE(f.cb_2->enabled());
        // The attempt really clicks the field and, if an editor opens, types a 9 and leaves with
        // Tab. The memo read back at the end confirms that nothing reached the database.
        EXPECT_FALSE(takesTyping(*f.dw_master, QStringLiteral("fy_memo")));
        rt::testing::clearMessages();
        rt::Close(&f);
        // Closing after the attempted typing must raise no message at all, so the form does not
        // regard the record as changed.
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
    EXPECT_EQ(text(QStringLiteral("SELECT fy_memo FROM kivu_car_cost_register")), QStringLiteral("补交"));
}

TEST_F(UpkeepFormTest, TheCertificateIsKeptInTheDataFolder)
{
    // A folder apart from the fixture's data folder. Deleting the chosen file later therefore
    // proves that the form uses its own copy.
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    QImage green(80, 60, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    const QString file = chosen.filePath(QStringLiteral("保单.jpg"));
    ASSERT_TRUE(green.save(file, "JPG"));
    std::vector<base::FileOpenRequest> asked;
    // Stands in for the file dialog: it always hands back the same file and records each request,
    // so the size of the list tells how often the clerk was asked to choose.
    base::setFileOpenChooser([&](const base::FileOpenRequest& r) {
        asked.push_back(r);
        return file;
    });
    // Declared outside the lambda because the second opening asks for the record by this number.
    QString code;
    open<w_car_insurance_register_add>(QStringLiteral("w_car_insurance_register_add"), ask(QStringLiteral("ADD")),
                                       [&](w_car_insurance_register_add& f) {
        auto& dw = *f.dw_master;
        code = item(dw, QStringLiteral("yw_code"));
        type(dw, QStringLiteral("policy_no"), QStringLiteral("PA-1001"));
        type(dw, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
        const QPoint at = showObject(dw, QStringLiteral("t_1"));
        ASSERT_GE(at.x(), 0);
        QTest::mouseDClick(dw.viewport(), Qt::LeftButton, {}, at);
        flush();
        // Stops here if the number of requests is wrong, since the next line reads the first
        // element.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, QStringLiteral("请选择图片路径"));
        // The record holds a path relative to the data folder, such as insurance/ followed by a
        // file name, so it can be resolved wherever that folder is reached from.
        const QString pic = item(dw, QStringLiteral("pic"));
        EXPECT_TRUE(pic.startsWith(QStringLiteral("insurance/"))) << pic.toStdString();
        EXPECT_FALSE(QDir::isAbsolutePath(pic));
        // The picture already shows before the record has been saved.
        EXPECT_TRUE(f.p_pic->hasPicture());
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    // The chosen file goes away; another workstation with the same data
    // folder shows the certificate all the same.
    ASSERT_TRUE(QFile::remove(file));
    const QString stored = text(QStringLiteral("SELECT pic FROM kivu_car_insurance_register WHERE yw_code = :c"), {code});
    // Joins the stored relative path to the data folder and finds the copy there, although the
    // file originally chosen is gone.
    EXPECT_TRUE(QFileInfo(QDir(files.path()).filePath(stored)).isFile());
    open<w_car_insurance_register_add>(QStringLiteral("w_car_insurance_register_add"), ask(QStringLiteral("SHOW"), code),
                                       [&](w_car_insurance_register_add& f) {
        EXPECT_TRUE(f.p_pic->hasPicture());
        // Showing only: a double-click chooses nothing.
        QTest::mouseDClick(f.dw_master->viewport(), Qt::LeftButton, {}, showObject(*f.dw_master, QStringLiteral("t_1")));
        flush();
        // Still the single request made by the first form.
        EXPECT_EQ(asked.size(), 1u);
    });
}

} // namespace

namespace {

// Another workstation saved a record under the number this form shows: the
// save takes a free number and stores the record.
TEST_F(UpkeepFormTest, ANumberTakenMeanwhileIsReplacedAtTheSave)
{
    runForm<w_car_nj_register_add>(QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](w_car_nj_register_add& f) {
        auto& dw = *f.dw_master;
        const QString shown = item(dw, QStringLiteral("yw_code"));
        // Inserted while the form is open, so the number on screen was free when it was offered
        // and is taken by the time of the save.
        exec(QStringLiteral("INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp, cgs) VALUES (:c, '2024-03-01 08:00:00', "
                            "'鄂A10002', '襄阳车管所')"),
             {shown});
        enter(dw, QStringLiteral("cgs"), QStringLiteral("武汉车管所"));
        type(dw, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        const QString saved = item(dw, QStringLiteral("yw_code"));
        EXPECT_NE(saved, shown);
        // The new number keeps the first eight characters, NJ and six digits, and may differ only
        // after them: NJ2403010001 could become NJ2403010002, but not NJ2403020001.
        EXPECT_TRUE(saved.startsWith(shown.left(8))) << saved.toStdString();
        // The plate tells the two rows apart: the other workstation's has 鄂A10002, so a count of
        // one means this clerk's record was stored under the new number.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_nj_register WHERE yw_code = :c AND cp = '鄂A10001'"), {saved}), 1);
        press(*f.cb_close);
    });
}

} // namespace

namespace {

// Without the server's time no record is started: its number and document
// date would be wrong and it would drop out of every date range. The clerk
// is told, and no empty form is left open.
TEST_F(UpkeepFormTest, NoRecordIsStartedWithoutTheServersTime)
{
    // Renaming the table makes any statement that names sys_table fail, which is how the server's
    // time is taken away.
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
    for (const char* cls : {"w_car_nj_register_add", "w_car_oilcard_register_add"}) {
        SCOPED_TRACE(cls);
        rt::testing::clearMessages();
        // The list of shown windows keeps growing, so its size beforehand marks where this pass
        // begins; the loop below looks only at windows added since.
        const std::size_t before = rt::testing::shownResponseWindows().size();
        // Opened directly and without a clerk's lambda, since no usable form is expected to
        // appear.
        rt::OpenWithParm(QString::fromUtf8(cls), rt::Parm(ask(QStringLiteral("ADD"))));
        EXPECT_FALSE(rt::testing::shownMessages().empty());
        const auto& shown = rt::testing::shownResponseWindows();
        // It is also fine if no window was recorded; one that was must have closed by itself and
        // not been cancelled.
        for (std::size_t i = before; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i].cancelled) << "an empty form was left open";
        // Both tables are checked for each class, so neither form may have stored a row before
        // giving up.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_nj_register")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_oilcard_Recharge")), 0);
    }
}

} // namespace
