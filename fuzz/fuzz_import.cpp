// The data store's import: any text imports or is refused with a code; the
// rows it took export as text that imports into a fresh store as the same
// rows.
#include "harness.h"

#include "runtime/dw/datastore.h"

#include <QCoreApplication>

using namespace rt::dw;

namespace {

const QString kSyntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 )
detail(height=76 )
table(column=(type=char(20) name=cp dbname="t_car.cp" )
 column=(type=char(50) name=owner dbname="t_car.owner" )
 column=(type=decimal(2) name=je dbname="t_car.je" )
 column=(type=datetime name=rq dbname="t_car.rq" )
 column=(type=char(1) name=pc dbname="t_car.pc" )
 column=(type=char(10) name=dept dbname="t_car.dept" )
 column=(type=long name=n dbname="t_car.n" )
 retrieve="SELECT cp, owner, je, rq, pc, dept, n FROM t_car" )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=cp )
)dw");

QByteArray exported(const DataStore& s)
{
    QByteArray out;
    s.SaveAsBytes(out, SaveAsType::Text, false);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    static int argc = 1;
    static char name[] = "fuzz_import";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QByteArray in = fuzz::bytes(data, size);
    for (const SaveAsType type : {SaveAsType::Text, SaveAsType::CSV}) {
        DataStore s;
        FUZZ_CHECK(s.Create(kSyntax).isEmpty());
        const long n = s.ImportString(type, QString::fromUtf8(in));
        FUZZ_CHECK(n == s.RowCount() || n < 0);
        // A text file holds what it imported; CSV fields may hold tabs and
        // line breaks that a text file cannot, so only the text import is
        // checked for the round trip.
        if (n <= 0 || type != SaveAsType::Text)
            continue;
        const QByteArray text = exported(s);
        DataStore again;
        FUZZ_CHECK(again.Create(kSyntax).isEmpty());
        FUZZ_CHECK(again.ImportString(SaveAsType::Text, QString::fromUtf8(text)) == s.RowCount());
        FUZZ_CHECK(exported(again) == text);
    }
    return 0;
}
