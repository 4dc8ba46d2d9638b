// Every form layout of the program (one record, its fields laid out as on
// a paper form) walked with Tab as a clerk fills a new record: the keys go
// through its fields in the order the clerk reads them, group box by group
// box, left to right and down, so that what is typed in screen order lands
// in the field it was meant for. The few forms whose own order is laid
// down otherwise (their fields are filled in the order of the paper slip
// the clerk copies from) keep theirs.
#include "shell_fixture.h"

#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/library.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// A plain window holding the form and a button after it.
class w_tab_host : public rt::Window {
public:
    w_tab_host() : rt::Window(QStringLiteral("w_tab_host"))
    {
        setWindowType(rt::WindowType::Main);
        Resize(5200, 3200);
    }
};

// The forms that keep an order of their own.
const char* const kOwnOrder[] = {
    "dw_car_accident_register_add",       // 事故地点 right after 事故时间
    "dw_car_boutique_cg_return_main",     // the return's header, by its tab numbers
    "dw_car_gas_register_add",            // the fuel-up slip, by its tab numbers
    "dw_car_gas_register_list_add",       // the same slip opened from its list
    "dw_car_illegal_register_add",        // 违章地点 before 取车日期
    "dw_car_nj_register_add",             // the inspection's editing order
    "dw_car_repair_main",                 // the repair slip's header
    "dw_car_repair_list_main",            // the same header opened from its list
    "dw_standardization_manage_register", // 项目名称, 项目内容, then 录入人
};

struct Place {
    QString column;
    QRect rect;
};

// Items in reading order: a line holds the items whose top lies above the
// bottom of the line's first item; lines go down, each left to right.
template <class T, class RectOf> std::vector<T> readingOrder(std::vector<T> items, RectOf rectOf)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return rectOf(a).y() < rectOf(b).y(); });
    std::vector<T> out;
    for (std::size_t i = 0; i < items.size();) {
        const int bottom = rectOf(items[i]).y() + std::max(1, rectOf(items[i]).height());
        std::size_t end = i;
        while (end < items.size() && rectOf(items[end]).y() < bottom)
            ++end;
        std::vector<T> line(items.begin() + long(i), items.begin() + long(end));
        std::stable_sort(line.begin(), line.end(), [&](const T& a, const T& b) { return rectOf(a).x() < rectOf(b).x(); });
        out.insert(out.end(), line.begin(), line.end());
        i = end;
    }
    return out;
}

// The fields in the order the clerk reads them: each group box's fields
// together where the box stands, a field outside any box on its own.
QStringList screenOrder(const rt::dw::Definition& def, const QStringList& fields)
{
    std::vector<QRect> boxes;
    std::vector<Place> places;
    for (int i = 0; i < def.objectCount(); ++i) {
        const rt::dw::ObjectDef& o = def.objectDef(i);
        if (o.band != QLatin1String("detail"))
            continue;
        const QRect r(o.x, o.y, o.width, o.height);
        if (o.type == rt::dw::ObjectType::GroupBox)
            boxes.push_back(r);
        else if (o.type == rt::dw::ObjectType::Column && o.columnIndex >= 0 &&
                 fields.contains(def.column(o.columnIndex).name, Qt::CaseInsensitive))
            places.push_back({def.column(o.columnIndex).name, r});
    }
    struct Block {
        QRect at;                  // the box, or the field alone
        std::vector<Place> fields;
    };
    std::vector<Block> blocks;
    std::vector<int> blockOfBox(boxes.size(), -1);
    for (const Place& p : places) {
        int box = -1;
        for (std::size_t b = 0; b < boxes.size() && box < 0; ++b)
            if (boxes[b].contains(p.rect.topLeft()))
                box = int(b);
        if (box < 0) {
            blocks.push_back({p.rect, {p}});
            continue;
        }
        if (blockOfBox[std::size_t(box)] < 0) {
            blockOfBox[std::size_t(box)] = int(blocks.size());
            // The box is read where its caption line stands.
            const QRect& r = boxes[std::size_t(box)];
            blocks.push_back({QRect(r.x(), r.y(), r.width(), std::min(r.height(), p.rect.height())), {}});
        }
        blocks[std::size_t(blockOfBox[std::size_t(box)])].fields.push_back(p);
    }
    QStringList out;
    for (const Block& b : readingOrder(blocks, [](const Block& k) { return k.at; }))
        for (const Place& p : readingOrder(b.fields, [](const Place& k) { return k.rect; }))
            out << p.column;
    return out;
}

// The one-record layouts with two fields or more to type into.
bool isForm(const rt::dw::Definition& def)
{
    if (def.processing() != 0)
        return false;
    int typed = 0;
    for (int i = 0; i < def.objectCount(); ++i) {
        const rt::dw::ObjectDef& o = def.objectDef(i);
        if (o.type == rt::dw::ObjectType::Column && o.band == QLatin1String("detail") && o.tabSequence > 0 &&
            o.visible != QLatin1String("0"))
            ++typed;
    }
    return typed >= 2;
}

class FormTabOrder : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_tab_host")))
            rt::WindowRegistry::registerClass<w_tab_host>(QStringLiteral("w_tab_host"));
    }

    // The fields a new record of the layout takes the keys in, from its
    // first by Tab, until the keys leave it or come round.
    static QStringList walk(rt::Window& host, const QString& layout)
    {
        auto* dw = new rt::dw::DataWindow(&host, QStringLiteral("dw_form"));
        auto* after = new rt::CommandButton(&host, QStringLiteral("cb_after"));
        after->setText(QStringLiteral("关闭"));
        after->Move(100, 3000);
        dw->Move(0, 0);
        dw->Resize(5100, 2900);
        dw->Show();
        QStringList seen;
        if (dw->DataObject(layout) == 1 && dw->InsertRow(0) == 1) {
            dw->SetRow(1);
            dw->SetColumn(dw->firstEnterableColumn(1));
            dw->SetFocus();
            realinput::settle();
            for (int guard = 0; guard < 80; ++guard) {
                QWidget* keys = realinput::focused();
                QWidget* own = dw->widget();
                if (!keys || !own || !(keys == own || own->isAncestorOf(keys) || keys == dw->editor()))
                    break;
                const QString column = dw->GetColumnName();
                if (seen.contains(column))
                    break;
                seen << column;
                realinput::key(Qt::Key_Tab);
                realinput::settle();
            }
        }
        delete after;
        delete dw;
        return seen;
    }
};

TEST_F(FormTabOrder, TabGoesThroughEveryFormInTheOrderTheClerkReadsIt)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_tab_host"), nullptr, &opened), 1);
    ASSERT_NE(opened, nullptr);
    QSet<QString> ownOrder;
    for (const char* name : kOwnOrder)
        ownOrder << QString::fromLatin1(name).toLower();
    int forms = 0;
    for (const QString& name : rt::dw::DefinitionLibrary::instance().names()) {
        const std::optional<rt::dw::Definition> def = rt::dw::DefinitionLibrary::instance().load(name);
        if (!def || !isForm(*def) || ownOrder.contains(name.toLower()))
            continue;
        SCOPED_TRACE(name.toStdString());
        ++forms;
        const QStringList walked = walk(*opened, name);
        ASSERT_GE(walked.size(), 2) << "Tab does not walk the form";
        EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(), screenOrder(*def, walked).join(QLatin1Char(' ')).toStdString());
    }
    EXPECT_GT(forms, 10) << "the forms were not found";
    rt::Close(opened);
}

} // namespace
