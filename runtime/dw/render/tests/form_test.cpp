// Free-form entry layouts: fields placed by x and y, group boxes, shapes
// shown by state, radio buttons, and fields that grow with their text.
#include "render_fixture.h"

#include <QFontMetricsF>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

const char* kReturnForm = R"dw(release 9;
datawindow(units=0 processing=0 color=67108864 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=900 color="536870912" )
table(column=(type=char(20) name=yw_code dbname="v.yw_code" )
 column=(type=char(20) name=cc_state dbname="v.cc_state" )
 column=(type=char(200) name=hc_memo dbname="v.hc_memo" )
 column=(type=char(10) name=sex dbname="v.sex" values="男~t男/女~t女/" )
 retrieve="SELECT yw_code, cc_state, hc_memo, sex FROM v" )
groupbox(band=detail text="回车登记" border="5" color="33554432" x="23" y="12" height="860" width="2606" name=gb_1 font.face="宋体" font.height="-9" background.mode="2" background.color="67108864" )
text(band=detail alignment="1" text="出车单号:" border="0" color="33554432" x="78" y="88" height="56" width="265" name=yw_code_t background.mode="1" background.color="536870912" )
column(band=detail id=1 border="5" color="33554432" x="357" y="80" height="68" width="622" name=yw_code background.mode="2" background.color="16777215" )
column(band=detail id=4 x="357" y="188" height="68" width="622" name=sex radiobuttons.columns=2 )
column(band=detail id=3 border="5" x="357" y="512" height="68" width="1417" name=hc_memo height.autosize=yes background.mode="2" background.color="16777215" )
rectangle(band=detail x="1810" y="80" height="300" width="780" brush.hatch="6" brush.color="255" pen.style="0" pen.width="5" pen.color="8421504" background.mode="2" background.color="67108864" visible="1~tif(cc_state='已回车',1,0)" name=r_1 )
line(band=detail x1="23" y1="780" x2="2629" y2="780" pen.style="0" pen.width="5" pen.color="8421504" name=l_1 )
button(band=detail text="清除" x="2300" y="800" height="64" width="251" name=b_clear )
)dw";

} // namespace

TEST(RenderForm, FieldsGroupBoxAndShapesOfAnEntryForm)
{
    auto ds = makeStore(QString::fromUtf8(kReturnForm),
                        QStringLiteral("CC240301\t已回车\t短\t女\nCC240302\t出车\t短\t男\n"));
    ds->SetRow(1);
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(700, 500);
    const auto items = r.viewItems(v);

    const DrawnItem* gb = findItem(items, QStringLiteral("gb_1"), 1);
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->text, QStringLiteral("回车登记"));
    const DrawnItem* code = findItem(items, QStringLiteral("yw_code"), 1);
    ASSERT_NE(code, nullptr);
    EXPECT_NEAR(code->rect.left(), px(357), 0.01);
    EXPECT_NEAR(code->rect.top(), py(80), 0.01);
    EXPECT_EQ(code->text, QStringLiteral("CC240301"));
    // The second record lies one detail band further down.
    const DrawnItem* code2 = findItem(items, QStringLiteral("yw_code"), 2);
    ASSERT_NE(code2, nullptr);
    EXPECT_NEAR(code2->rect.top(), py(900) + py(80), 0.01);

    // Radio buttons show which value is stored.
    const DrawnItem* sex = findItem(items, QStringLiteral("sex"), 1);
    ASSERT_NE(sex, nullptr);
    EXPECT_EQ(sex->kind, DrawnItem::Kind::RadioButton);
    EXPECT_EQ(sex->state, 1);
    EXPECT_EQ(sex->text, QStringLiteral("女"));
    EXPECT_EQ(findItem(items, QStringLiteral("sex"), 2)->state, 0);

    // The red box shows only for a returned slip.
    const DrawnItem* box = findItem(items, QStringLiteral("r_1"), 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(findItem(items, QStringLiteral("r_1"), 2), nullptr);
    const QImage img = r.renderView(v);
    EXPECT_EQ(rgbAt(img, box->rect.center().x(), box->rect.center().y()), rgb(255, 0, 0));
    // The form's background: button face.
    EXPECT_EQ(rgbAt(img, 690, 5), rgb(240, 240, 240));
    // The input field is white with a lowered border.
    EXPECT_EQ(rgbAt(img, code->rect.right() - 2, code->rect.bottom() - 2), rgb(255, 255, 255));
    EXPECT_NE(findItem(items, QStringLiteral("b_clear"), 1), nullptr);
    EXPECT_NE(findItem(items, QStringLiteral("l_1"), 1), nullptr);
}

TEST(RenderForm, AutosizeFieldGrowsItsBand)
{
    const QString longMemo = QStringLiteral("回车途中车辆左前轮胎磨损严重，已在服务区更换备胎，"
                                            "需要尽快安排维修检查刹车系统和悬挂，并登记维修费用。")
                                 .repeated(3);
    auto ds = makeStore(QString::fromUtf8(kReturnForm),
                        QStringLiteral("A\t出车\t%1\t男\nB\t出车\t短\t男\n").arg(longMemo));
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(700, 1200);
    const auto items = r.viewItems(v);
    const DrawnItem* memo = findItem(items, QStringLiteral("hc_memo"), 1);
    ASSERT_NE(memo, nullptr);
    EXPECT_GT(memo->rect.height(), py(68) * 2);
    const DrawnItem* second = findItem(items, QStringLiteral("yw_code"), 2);
    ASSERT_NE(second, nullptr);
    const double grown = memo->rect.height() - py(68);
    EXPECT_NEAR(second->rect.top(), py(900) + grown + py(80), 0.5);
    // A short memo keeps the designed height.
    EXPECT_NEAR(findItem(items, QStringLiteral("hc_memo"), 2)->rect.height(), py(68), 0.01);
}

// A ruled cell whose remark grows: the rules at its sides, and those of the
// other cells of its row, reach down to the rule under the row, which moves
// down with the text, and a boxed caption beside it grows as tall; the
// rules of the row above keep their length.
TEST(RenderForm, RulesOfAGrowingCellGrowWithIt)
{
    const char* sheet = R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=300 color="536870912" )
table(column=(type=char(20) name=code dbname="v.code" )
 column=(type=char(200) name=memo dbname="v.memo" )
 retrieve="SELECT code, memo FROM v" )
column(band=detail id=1 x="20" y="10" height="64" width="600" name=code background.mode="1" )
column(band=detail id=2 x="320" y="94" height="64" width="600" name=memo height.autosize=yes background.mode="1" )
line(band=detail x1="0" y1="0" x2="940" y2="0" name=l_top pen.width="5" )
line(band=detail x1="0" y1="84" x2="940" y2="84" name=l_mid pen.width="5" )
line(band=detail x1="0" y1="168" x2="940" y2="168" name=l_foot pen.width="5" )
line(band=detail x1="0" y1="0" x2="0" y2="84" name=l_above pen.width="5" )
line(band=detail x1="0" y1="84" x2="0" y2="168" name=l_left pen.width="5" )
line(band=detail x1="300" y1="168" x2="300" y2="84" name=l_caption pen.width="5" )
line(band=detail x1="940" y1="84" x2="940" y2="168" name=l_right pen.width="5" )
text(band=detail text="备注" border="2" x="20" y="94" height="64" width="260" name=t_caption )
text(band=detail text="以下空白" x="20" y="200" height="64" width="600" name=t_below )
)dw";
    const QString longMemo = QStringLiteral("回车途中车辆左前轮胎磨损严重，已在服务区更换备胎，需要尽快安排维修检查。").repeated(3);
    auto ds = makeStore(QString::fromUtf8(sheet), QStringLiteral("A\t%1\nB\t短\n").arg(longMemo));
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(700, 1200);
    const auto items = r.viewItems(v);
    const DrawnItem* memo = findItem(items, QStringLiteral("memo"), 1);
    ASSERT_NE(memo, nullptr);
    const double grown = memo->rect.height() - py(64);
    ASSERT_GT(grown, py(64));
    const DrawnItem* foot = findItem(items, QStringLiteral("l_foot"), 1);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->rect.top(), py(168) + grown, 0.5);
    for (const char* side : {"l_left", "l_caption", "l_right"}) {
        SCOPED_TRACE(side);
        const DrawnItem* l = findItem(items, QString::fromLatin1(side), 1);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->rect.top(), py(84), 0.5);
        EXPECT_NEAR(l->rect.bottom(), foot->rect.top(), 0.5);
    }
    // A caption boxed by its own border grows with the cell beside it.
    const DrawnItem* caption = findItem(items, QStringLiteral("t_caption"), 1);
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->rect.bottom(), memo->rect.bottom(), 0.5);
    EXPECT_NEAR(findItem(items, QStringLiteral("l_above"), 1)->rect.bottom(), py(84), 0.5);
    EXPECT_NEAR(findItem(items, QStringLiteral("t_below"), 1)->rect.top(), py(200) + grown, 0.5);
    // The next record, whose remark fits, keeps its rules as drawn.
    const DrawnItem* left2 = findItem(items, QStringLiteral("l_left"), 2);
    ASSERT_NE(left2, nullptr);
    EXPECT_NEAR(left2->rect.height(), py(84), 0.5);
    EXPECT_NEAR(left2->rect.top(), py(300) + grown + py(84), 0.5);
}

// A field that grows takes one line's height for each line of its text
// past the first, and no more: two lines grow it by as much as a third
// line adds.
TEST(RenderForm, AGrowingFieldTakesALineForEachLineOfItsText)
{
    auto ds = makeStore(QString::fromUtf8(kReturnForm), QStringLiteral("A\t出车\t短\t男\nB\t出车\t短\t男\n"));
    ASSERT_EQ(ds->SetItem(1, QStringLiteral("hc_memo"), Value(QStringLiteral("第一行\n第二行"))), 1);
    ASSERT_EQ(ds->SetItem(2, QStringLiteral("hc_memo"), Value(QStringLiteral("第一行\n第二行\n第三行"))), 1);
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(700, 2400);
    const auto items = r.viewItems(v);
    const DrawnItem* two = findItem(items, QStringLiteral("hc_memo"), 1);
    const DrawnItem* three = findItem(items, QStringLiteral("hc_memo"), 2);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    const double byTwo = two->rect.height() - py(68), byThree = three->rect.height() - py(68);
    EXPECT_GT(byTwo, 0);
    EXPECT_NEAR(byTwo, byThree - byTwo, 1.5);
}
