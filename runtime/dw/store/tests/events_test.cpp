// The events a store raises for its owner and what the owner's answers do.
#include "store_fixture.h"

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Logs every event by name, answering as told.
struct Log : DataStoreEvents {
    QStringList events;
    int startAnswer = 0;
    // 0 switches the stop off; otherwise the handler answers 1 from this row on.
    long stopAfterRow = 0;
    int updateStartAnswer = 0;
    int dbErrorAnswer = 0;
    ItemChangedAction changed = ItemChangedAction::Accept;
    // With these defaults the handler lets everything through, except that a refused text is
    // rejected with the store's message. A test changes just the answer it is about.
    ItemErrorAction error = ItemErrorAction::RejectWithMessage;
    // What the store held when itemchanged came: the value must not be stored yet.
    QString storedAtItemChanged;

    int retrieveStart(DataStore&) override
    {
        events << QStringLiteral("retrievestart");
        return startAnswer;
    }
    int retrieveRow(DataStore&, long row) override
    {
        events << QStringLiteral("retrieverow %1").arg(row);
        return stopAfterRow != 0 && row >= stopAfterRow ? 1 : 0;
    }
    void retrieveEnd(DataStore&, long n) override { events << QStringLiteral("retrieveend %1").arg(n); }
    PreviewAction sqlPreview(DataStore&, const SqlPreview& p) override
    {
        // The kind is logged as its enum number, so the expected lists below depend on the order
        // of that enum; a retrieve logs 0.
        events << QStringLiteral("sqlpreview %1").arg(int(p.kind));
        return PreviewAction::Continue;
    }
    int updateStart(DataStore&) override
    {
        events << QStringLiteral("updatestart");
        return updateStartAnswer;
    }
    void updateEnd(DataStore&, long i, long u, long d) override
    {
        events << QStringLiteral("updateend %1 %2 %3").arg(i).arg(u).arg(d);
    }
    int dbError(DataStore&, const DbError& e) override
    {
        events << QStringLiteral("dberror %1").arg(e.row);
        return dbErrorAnswer;
    }
    ItemChangedAction itemChanged(DataStore& ds, long row, int col, const QString& data) override
    {
        events << QStringLiteral("itemchanged %1 %2 %3").arg(row).arg(col).arg(data);
        // Reads the store from inside the event, the one moment at which the old value can be told
        // from a value stored too early.
        storedAtItemChanged = ds.GetItemString(row, col);
        return changed;
    }
    ItemErrorAction itemError(DataStore&, long row, int col, const QString& data) override
    {
        events << QStringLiteral("itemerror %1 %2 %3").arg(row).arg(col).arg(data);
        return error;
    }
};

// Collects what the store would show in a message box.
struct Messages {
    // The sink is set for all stores and captures this object, so the object must stay in place
    // while installed. The destructor removes the sink, which means two of these must not overlap
    // in time.
    Messages()
    {
        DataStore::setMessageSink([this](const QString& title, const QString& text) { shown << title + QLatin1Char('|') + text; });
    }
    ~Messages() { DataStore::setMessageSink(nullptr); }
    QStringList shown;
};

} // namespace

// Runs one store through four retrieves that build on each other: a full one, a cancelled one, an
// appending one and one cut short. The order matters, because the edit made before the cancelled
// retrieve is checked again after the appending one.
TEST(StoreEvents, RetrieveRaisesStartRowEndAndPreview)
{
    CarDb db;
    auto ds = carStore(&db);
    Log log;
    ds->setEventHandler(&log);
    ASSERT_EQ(ds->Retrieve("%"), 3);
    // The statement is previewed after retrievestart and before the first row, so an owner can
    // still stop the retrieve before any SQL is shown to it.
    EXPECT_EQ(log.events, QStringList({"retrievestart", "sqlpreview 0", "retrieverow 1", "retrieverow 2", "retrieverow 3",
                                       "retrieveend 3"}));

    // 1 from retrievestart: nothing is read, the rows stay.
    ds->SetItem(1, "车主", Value("未存"));
    log.events.clear();
    log.startAnswer = 1;
    // The answer is the count of rows already there, not of rows read, so 3 does not prove a read;
    // the event list and the unsaved name do.
    EXPECT_EQ(ds->Retrieve("%"), 3);
    EXPECT_EQ(log.events, QStringList({"retrievestart"}));
    EXPECT_EQ(ds->GetItemString(1, "车主"), QStringLiteral("未存"));

    // 2: the rows read are appended to those there.
    log.startAnswer = 2;
    // One row matches, and the result is the total after appending: 3 + 1 = 4.
    EXPECT_EQ(ds->Retrieve("鄂B%"), 4);
    EXPECT_EQ(ds->GetItemString(4, "cp"), QStringLiteral("鄂B20003"));
    // The edit from before is still pending: appending does not reset the status of rows that were
    // there.
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::DataModified);

    // 1 from retrieverow stops after that row.
    log.startAnswer = 0;
    log.stopAfterRow = 2;
    log.events.clear();
    // The row at which the handler answers 1 is itself kept, so stopping at row 2 leaves two rows.
    // With the start answer back at 0, the four earlier rows are replaced.
    EXPECT_EQ(ds->Retrieve("%"), 2);
    EXPECT_EQ(log.events.back(), QStringLiteral("retrieveend 2"));
    EXPECT_EQ(ds->RowCount(), 2);
}

// Prepares one change of each kind, has the first Update cancelled, then saves the same changes
// with the second. That works only if the cancelled call leaves rows and statuses as they were.
TEST(StoreEvents, UpdateRaisesStartPreviewEndAndMayBeCancelled)
{
    CarDb db;
    auto ds = carStore(&db);
    Log log;
    ds->setEventHandler(&log);
    ds->Retrieve("%");
    ds->SetItem(1, "车主", Value("甲"));
    ds->DeleteRow(3);
    // InsertRow(0) adds the row at the end and returns its number, which SetItem uses at once.
    ds->SetItem(ds->InsertRow(0), "cp", Value("鄂G1"));

    log.updateStartAnswer = 1;
    log.events.clear();
    EXPECT_EQ(ds->Update(), -1);
    EXPECT_EQ(log.events, QStringList({"updatestart"}));
    // The changed row and the new row count; the deleted one does not, as it has left the primary
    // buffer.
    EXPECT_EQ(ds->ModifiedCount(), 2);
    EXPECT_EQ(db.count(QStringLiteral("车主 = '甲'")), 0);

    log.updateStartAnswer = 0;
    log.events.clear();
    ASSERT_EQ(ds->Update(), 1);
    db.trans.Commit();
    // Delete (3), then the update (2) and the insert (1) in buffer order.
    EXPECT_EQ(log.events, QStringList({"updatestart", "sqlpreview 3", "sqlpreview 2", "sqlpreview 1", "updateend 1 1 1"}));
    // Nothing to save: no events at all.
    log.events.clear();
    // Having nothing to save is a success, and not even updatestart is raised.
    EXPECT_EQ(ds->Update(), 1);
    EXPECT_TRUE(log.events.isEmpty());
}

// The same failing insert is sent three times: without an owner, with one that answers 1 and with
// one that answers 0. Each Update must fail, and the number of collected messages tells whether
// the default one was shown.
TEST(StoreEvents, DbErrorShowsTheDefaultMessageUnlessHandled)
{
    CarDb db;
    db.exec("CREATE TABLE t_one (code VARCHAR(10) PRIMARY KEY, name VARCHAR(20) NOT NULL)");
    db.trans.Commit();
    const QString syntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=char(10) key=yes update=yes name=code dbname=\"t_one.code\" )\n"
        " column=(type=char(20) update=yes name=name dbname=\"t_one.name\" )\n"
        " retrieve=\"SELECT code, name FROM t_one\" update=\"t_one\" )\n");
    DataStore ds;
    ASSERT_EQ(ds.Create(syntax), QString());
    ds.SetTransObject(db.trans);
    ds.SetItem(ds.InsertRow(0), "code", Value("A"));   // name stays null: NOT NULL fails

    Messages box;
    // No owner: the default message, and Update fails with the statuses kept.
    EXPECT_EQ(ds.Update(), -1);
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("数据库错误"))) << box.shown[0].toStdString();
    // The cause in the clerk's words, not the database's English.
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("必填的项目没有输入"))) << box.shown[0].toStdString();
    EXPECT_FALSE(box.shown[0].contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive)) << box.shown[0].toStdString();
    EXPECT_EQ(ds.lastDbError().row, 1);
    // The row is still new after the failure, so the next Update tries the same insert again; the
    // later parts of this test rely on that.
    EXPECT_EQ(ds.GetItemStatus(1, 0), ItemStatus::NewModified);
    db.trans.Rollback();

    // An owner that answers 1 shows its own message instead.
    Log log;
    log.dbErrorAnswer = 1;
    ds.setEventHandler(&log);
    EXPECT_EQ(ds.Update(), -1);
    EXPECT_TRUE(log.events.contains(QStringLiteral("dberror 1")));
    // Still the one message from the first attempt: the owner's answer 1 kept the store's own
    // message back.
    EXPECT_EQ(box.shown.size(), 1);
    // Answering 0 keeps the default message.
    log.dbErrorAnswer = 0;
    EXPECT_EQ(ds.Update(), -1);
    EXPECT_EQ(box.shown.size(), 2);
    db.trans.Rollback();
}

// Accepts the same typed text under each of the three answers and compares result code, stored
// value, pending text and row status. A new store per case keeps them independent.
TEST(StoreEvents, ItemChangedComesBeforeTheValueIsStored)
{
    struct Case {
        ItemChangedAction answer;
        int rc;
        const char* stored;
        bool stillEditing; // the text stays in the editor (focus stays)
    };
    // RejectMayLeave returns 1 like Accept although the old value stays, so a caller cannot tell
    // from the result code alone that the text was stored.
    const Case cases[] = {
        {ItemChangedAction::Accept, 1, "李四", false},
        {ItemChangedAction::Reject, -1, "张三", true},
        {ItemChangedAction::RejectMayLeave, 1, "张三", false},
    };
    for (const Case& c : cases) {
        auto ds = carStore();
        ds->ImportString(QStringLiteral("1\t鄂A\t张三\n"));
        // Clears the status left by the import; otherwise the NotModified expected for the two
        // rejecting answers could not be checked.
        ds->ResetUpdate();
        Log log;
        log.changed = c.answer;
        ds->setEventHandler(&log);
        ASSERT_EQ(ds->SetColumn("车主"), 1);
        ASSERT_EQ(ds->SetText(QStringLiteral("李四")), 1);
        EXPECT_EQ(ds->AcceptText(), c.rc) << int(c.answer);
        // Row and column are 1-based: 车主 is the third column of the fixture.
        EXPECT_EQ(log.events, QStringList({"itemchanged 1 3 李四"}));
        EXPECT_EQ(log.storedAtItemChanged, QStringLiteral("张三"));
        EXPECT_EQ(ds->GetItemString(1, "车主"), QString::fromUtf8(c.stored)) << int(c.answer);
        EXPECT_EQ(ds->hasPendingText(), c.stillEditing) << int(c.answer);
        EXPECT_EQ(ds->GetItemStatus(1, 0), c.answer == ItemChangedAction::Accept ? ItemStatus::DataModified
                                                                                  : ItemStatus::NotModified);
    }
}

// A text can be refused in two ways, and both end in itemerror: je cannot turn it into a number,
// while 车主 could hold it but its validation rule says no. The cases cross these with the owner's
// answers.
TEST(StoreEvents, ItemErrorAnswersForRefusedTexts)
{
    // je takes numbers; 车主 has a rule that refuses the placeholder name.
    const QString rule = QStringLiteral("gettext() <> '无名'");
    struct Case {
        ItemErrorAction answer;
        const char* column;
        const char* text;
        int rc;
        const char* stored;
        int messages;
        bool stillEditing;
    };
    // Accept means different things for the two columns. For 车主 the text is stored despite the
    // rule; for je there is no number to store, so the result is 1 but the value stays 5 and the
    // editor is released.
    const Case cases[] = {
        {ItemErrorAction::RejectWithMessage, "je", "十二", -1, "5", 1, true},
        {ItemErrorAction::Reject, "je", "十二", -1, "5", 0, true},
        {ItemErrorAction::RejectMayLeave, "je", "十二", -1, "5", 0, false},
        {ItemErrorAction::Accept, "je", "十二", 1, "5", 0, false},        // nothing a number column can hold
        {ItemErrorAction::RejectWithMessage, "车主", "无名", -1, "张三", 1, true},
        {ItemErrorAction::Accept, "车主", "无名", 1, "无名", 0, false},    // the owner overrides the rule
    };
    for (const Case& c : cases) {
        auto ds = carStore();
        // The rule holds single quotes itself, so quoteString wraps it for the Modify syntax.
        ASSERT_EQ(ds->Modify(QStringLiteral("车主.validation=") + quoteString(rule)), QString());
        ds->ImportString(QStringLiteral("1\t鄂A\t张三\t5\n"));
        Log log;
        log.error = c.answer;
        ds->setEventHandler(&log);
        Messages box;
        ds->SetColumn(QString::fromUtf8(c.column));
        ds->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(ds->AcceptText(), c.rc) << c.column << int(c.answer);
        // Exactly one event: a refused text raises no itemchanged, not even when the owner then
        // accepts it.
        ASSERT_EQ(log.events.size(), 1) << c.column << int(c.answer);
        EXPECT_TRUE(log.events[0].startsWith(QStringLiteral("itemerror 1"))) << log.events[0].toStdString();
        EXPECT_EQ(ds->GetItemString(1, c.column), QString::fromUtf8(c.stored)) << c.column << int(c.answer);
        EXPECT_EQ(box.shown.size(), c.messages) << c.column << int(c.answer);
        EXPECT_EQ(ds->hasPendingText(), c.stillEditing) << c.column << int(c.answer);
    }
}

// A number typed into a field without an entry pattern keeps the places its
// display format always shows: more are refused; a format that fixes no
// places (none after the point, optional places, hundredths, [general])
// takes what the column keeps; an entry pattern holds over the format.
TEST(StoreEvents, ANumberWithMorePlacesThanItsFieldShowsIsRefused)
{
    // Places are counted by value, not by typed digits: 1234.560 passes under two fixed places
    // because its last digit is zero, while 12.345 is refused. In the last case the pattern's four
    // places win over the format's two. Stored values are written with four places, as the column
    // is decimal(4).
    const struct {
        const char* format;
        const char* mask;    // empty: a plain edit
        const char* typed;
        int rc;
        const char* stored;
    } cases[] = {
        {"#,##0.00", "", "1234.5678", -1, ""},
        {"###,##0.00", "", "12.345", -1, ""},
        {"0.00;(0.00)", "", "1.234", -1, ""},
        {"#,##0.00", "", "1234.56", 1, "1234.5600"},
        {"#,##0.00", "", "1234.560", 1, "1234.5600"},
        {"0.0", "", "2.5", 1, "2.5000"},
        {"#,##0", "", "12.345", 1, "12.3450"},
        {"0.0#", "", "1.234", 1, "1.2340"},
        {"0.00%", "", "0.1234", 1, "0.1234"},
        {"[general]", "", "1.2345", 1, "1.2345"},
        {"0.00元", "", "1.234", 1, "1.2340"},
        {"0.00", "###,###.0000", "1.2345", 1, "1.2345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.mask + " " + c.typed);
        const QString edit = *c.mask ? QStringLiteral("editmask.mask=\"%1\"").arg(QString::fromUtf8(c.mask))
                                     : QStringLiteral("edit.limit=0");
        // Both texts are filled in by one arg call, which replaces in a single pass, so a per cent
        // sign inside a format is not searched for markers.
        const QString syntax =
            QStringLiteral("release 9;\n"
                           "datawindow(units=0 processing=1 )\n"
                           "header(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
                           "table(column=(type=decimal(4) update=yes name=je dbname=\"t.je\" )\n"
                           " retrieve=\"SELECT je FROM t\" update=\"t\" )\n"
                           "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"200\" name=je tabsequence=10 "
                           "format=\"%1\" %2 )\n")
                .arg(QString::fromUtf8(c.format), edit);
        DataStore ds;
        ASSERT_EQ(ds.Create(syntax), QString());
        ASSERT_EQ(ds.InsertRow(0), 1);
        Messages box;
        ds.SetColumn(QStringLiteral("je"));
        ds.SetText(QString::fromUtf8(c.typed));
        EXPECT_EQ(ds.AcceptText(), c.rc);
        // A null is turned into an empty string, so a refused entry, which leaves the new row's
        // field null, cannot be mistaken for a stored zero.
        EXPECT_EQ(ds.GetItemValue(1, 1).isNull() ? QString() : ds.GetItemDecimal(1, QStringLiteral("je")).toString(4),
                  QString::fromUtf8(c.stored));
        // No event handler is set here, so a refusal shows the store's default message once and an
        // accepted number shows none.
        EXPECT_EQ(box.shown.size(), c.rc == 1 ? 0 : 1);
    }
}
