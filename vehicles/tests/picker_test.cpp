// The vehicle picker: the clerk narrows the list by unit and part of the
// plate and double-clicks a vehicle; its plate lands in the form that
// opened the picker.
#include "entry_fixture.h"

#include <QLineEdit>

#include "runtime/ui/controls.h"

#include <QTest>

using vehicles::w_car_data_query;

namespace {

// An entry form of another register: its 选择车辆 button opens the picker
// for the plate column cp.
class w_pick_host : public base::w_public_window {
public:
    w_pick_host() : base::w_public_window(QStringLiteral("w_pick_host"))
    {
        dw_master->Create(QStringLiteral(
            "release 9;\ndatawindow(units=0 processing=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\n"
            "detail(height=100 )\ntable(column=(type=char(20) name=yw_code dbname=\"t.yw_code\" )\n"
            " column=(type=char(30) name=cp dbname=\"t.cp\" )\n retrieve=\"SELECT yw_code, cp FROM t\" )\n"
            "column(band=detail id=1 x=\"20\" y=\"10\" height=\"64\" width=\"400\" name=yw_code tabsequence=10 )\n"
            "column(band=detail id=2 x=\"440\" y=\"10\" height=\"64\" width=\"400\" name=cp tabsequence=20 )\n"));
        on(QStringLiteral("open"), [this] {
            dw_master->InsertRow(0);
            dw_master->SetItem(1, QStringLiteral("yw_code"), rt::Value(QStringLiteral("WZ2403050001")));
            dw_master->SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("鄂A00000")));
            dw_master->SetRow(1);
        });
        cb_new->on(QStringLiteral("clicked"), [this] { picked = vehicles::f_pick_vehicle_into(*dw_master, QStringLiteral("cp"), this); });
    }
    int picked = -2;
};

class PickerTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_pick_host")))
            rt::WindowRegistry::registerClass<w_pick_host>(QStringLiteral("w_pick_host"));
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位) VALUES "
                            "('CL1', '鄂A12301', '宜昌客运站'), ('CL2', '鄂E11234', '宜昌客运站'), "
                            "('CL3', '鄂Q91230', NULL), ('CL4', NULL, '武汉运输公司')"));
    }

    static QStringList plates(const w_car_data_query& q)
    {
        QStringList out;
        for (long r = 1; r <= q.dw_1->RowCount(); ++r)
            out << q.dw_1->GetItemString(r, QStringLiteral("车牌号码"));
        out.sort();
        return out;
    }

    // The host form opens the picker; `clerk` works in it. Answers what the
    // host's plate column holds afterwards.
    template <class F>
    QString pickFromHost(F&& clerk, int* picked = nullptr)
    {
        QString plate;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& host = static_cast<w_pick_host&>(w);
            host.cb_new->TriggerEvent(QStringLiteral("clicked"));
            plate = host.dw_master->GetItemString(1, QStringLiteral("cp"));
            if (picked)
                *picked = host.picked;
        });
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* q = qobject_cast<w_car_data_query*>(&w);
            ASSERT_NE(q, nullptr);
            clerk(*q);
        });
        EXPECT_EQ(rt::Open(QStringLiteral("w_pick_host")), 1);
        return plate;
    }
};

TEST_F(PickerTest, ListFilterAndChoose)
{
    int picked = 0;
    QString chosen;
    const QString plate = pickFromHost(
        [&](w_car_data_query& q) {
            EXPECT_EQ(q.title(), QStringLiteral("车辆信息检索"));
            EXPECT_EQ(q.gb_1->text(), QStringLiteral("条件检索区（注意：选择框为车属单位、输入框为车牌）"));
            // Every vehicle with a unit and a plate; each unit once, after 全部.
            EXPECT_EQ(plates(q), (QStringList{QStringLiteral("鄂A10001"), QStringLiteral("鄂A10002"),
                                             QStringLiteral("鄂A12301"), QStringLiteral("鄂E11234"),
                                             QStringLiteral("鄂F20003"), QStringLiteral("鄂F20004")}));
            QStringList units = q.ddlb_1->items();
            ASSERT_FALSE(units.isEmpty());
            EXPECT_EQ(units.takeFirst(), QStringLiteral("全部"));
            units.sort();
            EXPECT_EQ(units, (QStringList{QStringLiteral("宜昌客运站"), QStringLiteral("武汉运输公司"),
                                          QStringLiteral("襄阳货运分公司")}));
            EXPECT_EQ(q.ddlb_1->selectedIndex(), 0);

            // " 123 " under 全部: every plate that holds 123, in any unit
            // (the vehicle without a unit is never listed).
            q.ddlb_1->SelectItem(1);
            q.sle_1->setText(QStringLiteral(" 123 "));
            q.cb_1->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_EQ(q.wf_unit_pattern(), QStringLiteral("%%"));
            EXPECT_EQ(q.wf_plate_pattern(), QStringLiteral("%123%"));
            EXPECT_EQ(plates(q), (QStringList{QStringLiteral("鄂A12301"), QStringLiteral("鄂E11234")}));

            // A unit and no plate.
            q.ddlb_1->SelectItem(QStringLiteral("襄阳货运分公司"));
            q.sle_1->setText(QString());
            q.cb_1->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_EQ(q.wf_unit_pattern(), QStringLiteral("%襄阳货运分公司%"));
            EXPECT_EQ(plates(q), (QStringList{QStringLiteral("鄂F20003"), QStringLiteral("鄂F20004")}));

            // A double-click on the headings picks nothing; on a row, that row.
            flush();
            QTest::mouseDClick(q.dw_1->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
            EXPECT_TRUE(q.isOpen());
            chosen = q.dw_1->GetItemString(2, QStringLiteral("车牌号码"));
            const QRect second = q.dw_1->itemRect(2, QStringLiteral("车牌号码"));
            ASSERT_FALSE(second.isEmpty());
            QTest::mouseClick(q.dw_1->viewport(), Qt::LeftButton, {}, second.center());
            flush();
            for (const QLineEdit* editor : q.dw_1->widget()->findChildren<QLineEdit*>())
                EXPECT_FALSE(editor->isVisible()) << "a click on a row starts no edit";
            QTest::mouseDClick(q.dw_1->viewport(), Qt::LeftButton, {}, second.center());
            EXPECT_FALSE(q.isOpen());
        },
        &picked);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(plate, chosen);
}

TEST_F(PickerTest, ClosingWithoutAChoiceLeavesTheForm)
{
    int picked = 0;
    const QString plate = pickFromHost([](w_car_data_query& q) { rt::Close(&q); }, &picked);
    EXPECT_EQ(plate, QStringLiteral("鄂A00000"));
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(vehicles::f_pick_vehicle(), QString());   // the runtime closes it
}

} // namespace
