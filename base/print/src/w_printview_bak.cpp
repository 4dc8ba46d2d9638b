// The older print preview: printer, paper, orientation, zoom, the pages to
// print, printing, and saving as XML or Excel.
#include "base/print/w_printview_bak.h"

#include "base/print/n_powerprinter.h"
#include "base/print/print_functions.h"
#include "base/print/w_preview_old.h"
#include "base/print/w_printview.h"

#include "base/export/f_export_excel.h"
#include "base/export/file_services.h"
#include "base/globals.h"
#include "base/n_global.h"
#include "base/u_command.h"

#include "runtime/dw/datawindow.h"
#include "runtime/profile.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QSlider>

namespace base {

namespace {

template <class T> T* make(rt::Window* w, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* c = new T(w, QString::fromLatin1(name));
    if (!text.isEmpty())
        c->setText(text);
    c->Move(x, y);
    c->Resize(width, height);
    c->setFont(QStringLiteral("宋体"), -9, 400);
    return c;
}

QString appTitle()
{
    // gvar may be null, and its name may be empty; messages then carry the general title 提示.
    return gvar && !gvar->gs_appname.isEmpty() ? gvar->gs_appname : QStringLiteral("提示");
}

// A page range as the print takes it: digits, ",", "-" and blanks, every
// part a page or a first-last pair.
bool validRange(const QString& range) { return !range.trimmed().isEmpty() && checkPageRange(range).ok(); }

// A text as a quoted value of a modify: its quotes and tildes escaped, so
// that nothing in it reads as another property.
QString quoted(QString text)
{
    // The tildes must be doubled first. Done last, this would also double the ones put before the
    // quotes and so undo their escaping. The text a~b'c becomes 'a~~b~'c', with the outer quotes
    // added at the end.
    text.replace(QLatin1Char('~'), QStringLiteral("~~"));
    text.replace(QLatin1Char('\''), QStringLiteral("~'"));
    text.replace(QLatin1Char('"'), QStringLiteral("~\""));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// ---- track bar ------------------------------------------------------------------------

HTrackBar::HTrackBar(rt::PowerObject* parent, const QString& name) : rt::Control(QStringLiteral("htrackbar"), parent, name)
{
    auto* s = new QSlider(Qt::Horizontal, hostOf(parent));
    s->setTickPosition(QSlider::TicksBelow);
    setWidget(s);
    // Qt sends valueChanged for every change of value, also one made by setPosition or forced by
    // setRange, so "moved" does not prove that the user dragged the slider.
    connect(s, &QSlider::valueChanged, this, [this](int v) { TriggerEvent(QStringLiteral("moved"), rt::Args{long(v)}); });
}

// Null when the widget is no QSlider or there is none; the getters then answer 0 and the setters
// do nothing.
QSlider* HTrackBar::slider() const { return qobject_cast<QSlider*>(widget()); }
int HTrackBar::position() const { return slider() ? slider()->value() : 0; }
void HTrackBar::setPosition(int p)
{
    if (slider())
        slider()->setValue(p);
}
int HTrackBar::minPosition() const { return slider() ? slider()->minimum() : 0; }
int HTrackBar::maxPosition() const { return slider() ? slider()->maximum() : 0; }
void HTrackBar::setRange(int min, int max)
{
    if (slider())
        slider()->setRange(min, max);
}

// ---- the window ---------------------------------------------------------------------------

w_printview_bak::w_printview_bak() : rt::Window(QStringLiteral("w_printview_bak"))
{
    setWindowType(rt::WindowType::Popup);
    setResizable(false);
    setMaxBox(true);
    Resize(3456, 1536);
    setTitle(QStringLiteral("打印预览"));

    // The text is read only when neither rb_5 nor rb_6 is checked; with those, whatever stands
    // here is ignored by the print.
    sle_page_range = make<rt::SingleLineEdit>(this, "sle_page_range", QString(), 1310, 368, 578, 84);
    sle_page_range->setTabOrder(40);
    st_5 = make<rt::StaticText>(this, "st_5", QStringLiteral("请键入页码和/或用逗号分隔的页码范围(例如:1,2,5-12)"), 1906,
                                344, 690, 144);
    // The hint takes two lines of its box.
    if (auto* hint = qobject_cast<QLabel*>(st_5->widget()))
        hint->setWordWrap(true);
    rb_7 = make<rt::RadioButton>(this, "rb_7", QStringLiteral("页码范围"), 960, 380, 340, 60);
    rb_6 = make<rt::RadioButton>(this, "rb_6", QStringLiteral("当前页"), 658, 380, 290, 60);
    rb_5 = make<rt::RadioButton>(this, "rb_5", QStringLiteral("所有页"), 361, 380, 283, 60);
    rb_5->setChecked(true);
    st_4 = make<rt::StaticText>(this, "st_4", QStringLiteral("打印页面："), 78, 384, 274, 48);
    st_3 = make<rt::StaticText>(this, "st_3", QStringLiteral("100"), 411, 260, 192, 48);
    cb_4 = make<u_command>(this, "cb_4", QStringLiteral("XML(&M)"), 3109, 288, 265, 100);
    cb_4->setTabOrder(30);
    cb_3 = make<u_command>(this, "cb_3", QStringLiteral("Excel(&E)"), 2793, 288, 265, 100);
    cb_3->setTabOrder(30);
    rb_4 = make<rt::RadioButton>(this, "rb_4", QStringLiteral("横向"), 2368, 220, 242, 60);
    rb_3 = make<rt::RadioButton>(this, "rb_3", QStringLiteral("纵向"), 2368, 136, 238, 60);
    rb_3->setChecked(true);
    gb_3 = make<rt::GroupBox>(this, "gb_3", QString(), 2341, 80, 297, 220);
    cb_2 = make<u_command>(this, "cb_2", QStringLiteral("退出(&X)"), 3109, 164, 265, 100);
    cb_1 = make<u_command>(this, "cb_1", QStringLiteral("打印(&P)"), 2793, 164, 265, 100);
    // A drop-down list is one line high; its list opens below.
    ddlb_2 = make<rt::DropDownListBox>(this, "ddlb_2", QString(), 1358, 216, 965, 84);
    ddlb_1 = make<rt::DropDownListBox>(this, "ddlb_1", QString(), 1358, 116, 965, 84);
    st_2 = make<rt::StaticText>(this, "st_2", QStringLiteral("纸张大小："), 1066, 236, 288, 48);
    st_1 = make<rt::StaticText>(this, "st_1", QStringLiteral("打印机："), 1088, 136, 279, 48);
    rb_2 = make<rt::RadioButton>(this, "rb_2", QStringLiteral("字体比例"), 571, 112, 338, 60);
    rb_1 = make<rt::RadioButton>(this, "rb_1", QStringLiteral("显示比例"), 78, 112, 338, 60);
    rb_1->setChecked(true);
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->Move(18, 488);
    dw_print->Resize(3374, 868);
    htb_1 = make<HTrackBar>(this, "htb_1", QString(), 46, 192, 928, 60);
    // Zoom 0 would reach the report: the slider starts at 10.
    htb_1->setRange(10, 200);
    htb_1->slider()->setSingleStep(10);
    htb_1->slider()->setPageStep(10);
    htb_1->slider()->setTickInterval(10);
    // Range and position are set before the "moved" handler is attached further down, so building
    // the window sends no zoom to dw_print. st_3 starts with the same 100 for that reason.
    htb_1->setPosition(100);
    gb_2 = make<rt::GroupBox>(this, "gb_2", QStringLiteral("大小调整"), 18, 48, 974, 272);
    gb_1 = make<rt::GroupBox>(this, "gb_1", QStringLiteral("打印设置"), 1015, 48, 1641, 272);
    gb_4 = make<rt::GroupBox>(this, "gb_4", QString(), 18, 308, 2638, 172);
    for (rt::GroupBox* g : {gb_1, gb_2})
        g->setTextColor(16711680);

    declare(QStringLiteral("ue_postopen"));
    on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
    on(QStringLiteral("open"), [this] {
        // The printer object has to exist first: the default printer is read from it here, and
        // ue_postopen and the printer list use it later, until the close handler drops it.
        nvo_powerprn = std::make_unique<n_powerprinter>();
        is_printer = nvo_powerprn->of_getdefaultprintername();
        if (!wf_copy_caller()) {
            rt::MessageBox(QStringLiteral("警告"), QStringLiteral("没有要预览的数据窗口,不能打印！"));
            rt::Close(this);
            return;
        }
        dw_print->Modify(QStringLiteral("datawindow.print.preview=yes datawindow.print.preview.rulers=yes"));
        setWindowState(rt::WindowState::Maximized);
        // Filling the lists is put off until open has finished. It is posted only after a
        // successful copy, so it never runs for a window closed above.
        PostEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("key"), [this](rt::Event& e) {
        if (e.argLong(0) == rt::Key::Escape)
            rt::Close(this);
    });
    on(QStringLiteral("resize"), [this](rt::Event& e) {
        const int newwidth = int(e.argLong(1)), newheight = int(e.argLong(2));
        // The view keeps 18 units free at the right and below, like its own 18 at the left. A
        // width of 3410 gives 3410 - 18 - 18 = 3374, the design width.
        dw_print->Resize(std::max(0, newwidth - dw_print->x() - 18), std::max(0, newheight - dw_print->y() - 18));
    });
    on(QStringLiteral("close"), [this] {
        if (!gs_currentpath.isEmpty())
            QDir::setCurrent(gs_currentpath);
        nvo_powerprn.reset();
    });

    ddlb_1->on(QStringLiteral("selectionchanged"), [this] { ddlb_1_selectionchanged(); });
    ddlb_2->on(QStringLiteral("selectionchanged"), [this] { ddlb_2_selectionchanged(); });
    rb_4->on(QStringLiteral("clicked"), [this] { dw_print->Modify(QStringLiteral("datawindow.print.orientation = 1")); });
    rb_3->on(QStringLiteral("clicked"), [this] { dw_print->Modify(QStringLiteral("datawindow.print.orientation = 2")); });
    htb_1->on(QStringLiteral("moved"), [this](rt::Event& e) { htb_1_moved(int(e.argLong(0))); });
    cb_1->on(QStringLiteral("clicked"), [this] { cb_1_clicked(); });
    cb_2->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    cb_3->on(QStringLiteral("clicked"), [this] { cb_3_clicked(); });
    cb_4->on(QStringLiteral("clicked"), [this] { cb_4_clicked(); });
}

// Defaulted here and not in the class, because the header of n_powerprinter is included in this
// place and the pointer that owns it needs the full type to delete it.
w_printview_bak::~w_printview_bak() = default;

bool w_printview_bak::wf_copy_caller()
{
    rt::dw::DataWindow* caller = rt::message().object<rt::dw::DataWindow>();
    // This window takes a DataWindow only; no DataStore is offered to the copy, so a missing
    // caller makes it fail.
    if (!w_preview_base::copyGrid(caller, nullptr, *dw_print))
        return false;
    // The caller's object name is kept because ue_postopen chooses the presets by it.
    is_dataobject = caller ? caller->DataObject() : QString();
    return true;
}

void w_printview_bak::ue_postopen()
{
    // With no printers listed, the paper part is skipped as a whole: no list, no stored code and
    // no paper size modify.
    const QStringList printers = preview_old::listEntries(nvo_powerprn->of_getprinterlist());
    if (!printers.isEmpty()) {
        // wf_get_paperlist reads m_paperPrinter, so it must be set before the call.
        m_paperPrinter = is_printer;
        wf_get_paperlist();
        // The paper chosen last: its entry shown, its code applied.
        const QString code = preview_old::storedPaperCode();
        const QStringList papers = ddlb_2->items();
        // entry counts from 1, as SelectItem does, and 0 means not found, which also ends the loop
        // at the first match. A stored 9 matches an item such as "9 A4", since paperCode takes the
        // number before the blank; an empty stored code matches nothing.
        int entry = 0;
        for (int i = 0; i < papers.size() && entry == 0; ++i)
            if (!code.isEmpty() && preview_old::paperCode(papers[i]) == code)
                entry = i + 1;
        if (entry > 0)
            ddlb_2->SelectItem(entry);
        else
            ddlb_2->setText(code);
        // The code is applied whether or not an entry was found. An empty one goes out as size 0,
        // because paperModify replaces whatever is no plain number.
        dw_print->Modify(preview_old::paperModify(code));
    }
    for (const QString& p : printers) {
        ddlb_1->AddItem(p);
        if (p == is_printer)
            ddlb_1->setText(p);
    }
    // The presets serve this one report, and their file name comes from gvar, so both are needed
    // to go on.
    if (is_dataobject != QLatin1String("d_u_balance_bill_print") || !gvar)
        return;
    // The presets of section "pos", searched from the first entry on.
    const QString printer = rt::ProfileString(gvar->initfile, QStringLiteral("pos"), QStringLiteral("driver_printer"), QString());
    if (!printer.trimmed().isEmpty()) {
        const int found = ddlb_1->FindItem(printer, 0);
        // FindItem counts from 0 and is negative when nothing fits, while SelectItem and the event
        // count from 1, hence the + 1. The event is triggered by hand so that the printer is
        // applied as if picked from the list.
        if (found >= 0) {
            ddlb_1->SelectItem(found + 1);
            ddlb_1->TriggerEvent(QStringLiteral("selectionchanged"), rt::Args{long(found + 1)});
        }
    }
    // The paper must follow the printer: the printer's handler empties ddlb_2 and fills it with
    // that printer's papers, which would wipe out a paper chosen earlier. Its own handler also
    // stores the code, so this preset becomes the remembered paper.
    const QString paper = rt::ProfileString(gvar->initfile, QStringLiteral("pos"), QStringLiteral("driver_paper"), QString());
    if (!paper.trimmed().isEmpty()) {
        const int found = ddlb_2->FindItem(paper, 0);
        if (found >= 0) {
            ddlb_2->SelectItem(found + 1);
            ddlb_2->TriggerEvent(QStringLiteral("selectionchanged"), rt::Args{long(found + 1)});
        }
    }
}

// Appends to ddlb_2 without emptying it, so a caller changing the printer resets the list first.
// An item is code, blank, name, and paperCode depends on that blank to get the code back. A
// printer not among the entries adds nothing.
void w_printview_bak::wf_get_paperlist()
{
    // The papers of the printer itself: no default printer is switched.
    for (const PrinterEntry& e : nvo_powerprn->kit().entries())
        if (e.name == m_paperPrinter)
            for (const auto& [code, name] : e.papers)
                ddlb_2->AddItem(QString::number(code) + QLatin1Char(' ') + name);
}

void w_printview_bak::ddlb_1_selectionchanged()
{
    const QString ls_printer = ddlb_1->text();
    if (ls_printer.isEmpty())
        return;
    bool known = false;
    for (const PrinterEntry& e : nvo_powerprn->kit().entries())
        known = known || e.name == ls_printer;
    // Only a printer that the kit lists is passed on; for another name the report, the paper list
    // and m_paperPrinter stay as they were.
    if (!known) {
        rt::MessageBox(appTitle(), QStringLiteral("数据异常，设置失败!"), rt::Icon::Information);
        return;
    }
    dw_print->Modify(QStringLiteral("datawindow.print.printername = ") + quoted(ls_printer));
    // The order matters: the old papers go, the new name is set, and then the list is read for
    // that name. The shown text is cleared because it belonged to the other printer.
    ddlb_2->Reset();
    m_paperPrinter = ls_printer;
    wf_get_paperlist();
    ddlb_2->setText(QString());
}

void w_printview_bak::ddlb_2_selectionchanged()
{
    // An item like "9 A4" gives 9, and a text without a blank gives 0. The same code is applied to
    // the report and stored, to be found again by ue_postopen at the next opening.
    const QString code = preview_old::paperCode(ddlb_2->text());
    dw_print->Modify(preview_old::paperModify(code));
    preview_old::storePaperCode(code);
}

void w_printview_bak::htb_1_moved(int scrollpos)
{
    // The same limits as the slider's range, held here once more so that no other value reaches
    // the modify, whoever triggers "moved".
    const int zoom = std::clamp(scrollpos, 10, 200);
    st_3->setText(QString::number(zoom));
    // The radio buttons only decide which zoom the slider sets. They have no handler of their own,
    // so switching between them changes nothing until the slider moves again.
    if (rb_2->checked())
        dw_print->Modify(QStringLiteral("DataWindow.Zoom = %1").arg(zoom));
    else
        dw_print->Modify(QStringLiteral("DataWindow.print.Preview.Zoom = %1").arg(zoom));
}

void w_printview_bak::cb_1_clicked()
{
    QString range;
    if (rb_5->checked()) {
        range.clear();
    } else if (rb_6->checked()) {
        // The current page is passed as an ordinary range, worked out from the row the view stands
        // on.
        range = currentRowPages(*dw_print);
    } else {
        // The text is turned into its plain form before the check, so that a comma typed as "，" is
        // accepted, and what was checked is exactly what is printed.
        range = asciiPageRange(sle_page_range->text()).trimmed();
        if (!validRange(range)) {
            rt::MessageBox(appTitle(), QStringLiteral("页码范围无效!"), rt::Icon::Information);
            return;
        }
    }
    // Every print sets its range: all pages clear an earlier one.
    dw_print->Modify(QStringLiteral("datawindow.print.page.range = ") + quoted(range));
    if (sys_print_report(*dw_print) != 1) {
        // The reason is fetched right after the failed print, before anything else can print. If
        // there is none, the message stays at its first line.
        const QString why = sys_print_failure();
        rt::MessageBox(appTitle(), QStringLiteral("打印失败，请检查打印机设置!!!") + (why.isEmpty() ? QString() : QLatin1Char('\n') + why),
                       rt::Icon::Exclamation);
    }
}

void w_printview_bak::cb_4_clicked()
{
    QString ls_filepath, ls_filename;
    // Any answer but 1 means that no file was chosen, and nothing is written.
    if (GetFileSaveName(QStringLiteral("选择文件"), ls_filepath, ls_filename, QStringLiteral("XML"),
                        QStringLiteral("XML Files (*.XML),*.XML")) != 1) {
        rt::MessageBox(appTitle(), QStringLiteral("文件没保存!"), rt::Icon::Information);
        return;
    }
    // The user is asked before any work is done; every answer but the first button leaves the
    // existing file as it is.
    if (QFileInfo::exists(ls_filepath) &&
        rt::MessageBox(appTitle(), QStringLiteral("保存文件已存在，是否覆盖存在文件!"), rt::Icon::Question,
                       rt::Buttons::YesNo, 1) != 1)
        return;
    // Written beside the target and put in its place only when complete:
    // a failed save keeps the old file.
    const QString part = QFileInfo(ls_filepath).dir().filePath(QStringLiteral(".") + QFileInfo(ls_filepath).fileName() +
                                                                QStringLiteral(".part"));
    // A scratch file left by an earlier save goes first. For out.xml it is called .out.xml.part
    // and lies in the same folder, so the later step is a rename within one folder.
    QFile::remove(part);
    bool ok = dw_print->SaveAs(part, rt::dw::SaveAsType::XML, false) == 1;
    if (ok) {
        // QFile::rename does not replace an existing file, so a leftover .old has to go before the
        // present file can take that name.
        QFile::remove(ls_filepath + QStringLiteral(".old"));
        const bool had = QFileInfo::exists(ls_filepath);
        // Two steps: the present file steps aside to .old, if there is one, and then the finished
        // part takes its name. The second is not tried when the first fails.
        ok = (!had || QFile::rename(ls_filepath, ls_filepath + QStringLiteral(".old"))) && QFile::rename(part, ls_filepath);
        // The new file did not get into place, so the old one is given its name back.
        if (!ok && had)
            QFile::rename(ls_filepath + QStringLiteral(".old"), ls_filepath);
        QFile::remove(ls_filepath + QStringLiteral(".old"));
    }
    // After a good save the part has been renamed and nothing is left to remove; after a failed
    // one this clears the remains.
    QFile::remove(part);
    if (!ok)
        rt::MessageBox(appTitle(), QStringLiteral("文件没保存"), rt::Icon::Information);
}

void w_printview_bak::cb_3_clicked()
{
    const QString ls_style = dw_print->Describe(QStringLiteral("DataWindow.Processing"));
    // Processing 5 marks a report made of nested reports. It is exported child by child, while
    // every other kind goes out as one grid.
    if (ls_style == QLatin1String("5")) {
        std::vector<rt::dw::DataStore*> ldc_child;
        // Describe returns the object names separated by tabs. Only those of type report are asked
        // for a child, and a null child is skipped.
        for (const QString& obj : dw_print->Describe(QStringLiteral("datawindow.Objects")).split(QLatin1Char('\t')))
            if (!obj.isEmpty() && dw_print->Describe(obj + QStringLiteral(".type")) == QLatin1String("report"))
                if (rt::dw::DataStore* child = dw_print->GetChild(obj))
                    ldc_child.push_back(child);
        // When no child is found, nothing is exported.
        if (!ldc_child.empty())
            f_export_excel_child(ldc_child);
    } else {
        // The workbook is written to a scratch file and put in place only
        // when complete (the export does so), for a crosstab as for a grid.
        f_export_excel(*dw_print);
    }
    // The export may have moved the current directory, for example through a file dialog, so it is
    // set back here without waiting for the close.
    if (!gs_currentpath.isEmpty())
        QDir::setCurrent(gs_currentpath);
}

void registerPrintViewBak()
{
    // Makes a second call harmless: the class is registered only when its name is not yet known.
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_printview_bak")))
        rt::WindowRegistry::registerClass<w_printview_bak>(QStringLiteral("w_printview_bak"));
}

} // namespace base
