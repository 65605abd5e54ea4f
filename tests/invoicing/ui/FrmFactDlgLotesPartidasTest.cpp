// The lot and batch dialog of a detail line: what it starts with, the
// refusal of an empty acceptance, the texts in capitals cut to their
// columns, and a cancel that changes nothing.
#include "core/text/Fechas.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmFactDlgLotesPartidas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// One run of the dialog: the values passed in, what is typed, and what must come back. aceptar
// says which button is pressed first, acepta what the call must return; they differ when the
// acceptance is refused.
struct Caso {
    const char* nombre;
    QString lote, partida;               // arguments in
    QString escribeLote, escribePartida; // typed
    bool aceptar;
    bool acepta;
    QString loteFinal, partidaFinal;
    QStringList mensajes;
};

} // namespace

TEST(FrmFactDlgLotesPartidas, TheCasesOfTheLotDialog)
{
    // Ten characters over the 60 that the lot keeps. It is passed in and not typed, so the cut and
    // the capitals must also apply to a text nobody edited.
    const QString largo = QString(70, QLatin1Char('x'));
    const QList<Caso> casos{
        {"only a batch", {}, {}, {}, QStringLiteral("p-2026/b"), true, true, {}, QStringLiteral("P-2026/B"), {}},
        {"a lot, typed in small letters",
         {},
         {},
         QStringLiteral("l0t 44a"),
         {},
         true,
         true,
         QStringLiteral("L0T 44A"),
         {},
         {}},
        {"nothing: refused, then cancelled", {}, {}, {}, {}, true, false, {}, {}, {kDebeEstablecerDato}},
        {"cancelled",
         QStringLiteral("L1"),
         QStringLiteral("P1"),
         QStringLiteral("X"),
         {},
         false,
         false,
         QStringLiteral("L1"),
         QStringLiteral("P1"),
         {}},
        {"a long lot is cut", largo, {}, {}, {}, true, true, largo.toUpper().left(60), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new seam per case, so that messages() holds only this case's messages.
        ScriptedSeam seam;
        QString lote = c.lote;
        QString partida = c.partida;
        // The two dates start differently: 0 makes the dialog propose one month from today, while
        // a real date is shown as it is.
        TDateTime loteVto = 0;
        TDateTime partidaVto = ToTDateTime(QDate(2027, 3, 1));
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmFactDlgLotesPartidas*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Lotes y partidas"));
            EXPECT_EQ(f->DtpLoteVto->displayFormat(), QStringLiteral("MM/yy"));
            EXPECT_EQ(f->DtpLoteVto->date(), QDate::currentDate().addMonths(1));
            EXPECT_EQ(f->DtpPartidaVto->date(), QDate(2027, 3, 1));
            if (!c.escribeLote.isEmpty()) {
                f->EdtLote->setFocus();
                // The field opens with the lot passed in, so it is emptied before typing. The
                // cases that type a batch start with an empty one and need no clear.
                f->EdtLote->clear();
                Escribe(d, c.escribeLote);
            }
            if (!c.escribePartida.isEmpty()) {
                f->EdtPartida->setFocus();
                Escribe(d, c.escribePartida);
            }
            if (c.aceptar) {
                f->cxBtnAceptar->click();
                // A refused acceptance leaves the dialog open, and it must be cancelled for the
                // call to return.
                if (d->isVisible())
                    f->cxBtnCancelar->click();
            } else {
                f->cxBtnCancelar->click();
            }
        });
        EXPECT_EQ(PrendeFrmFactDlgLotesPartidas(QString(), lote, loteVto, partida, partidaVto), c.acepta);
        // After a cancel these are the values passed in: the typed X must not replace L1.
        EXPECT_EQ(lote, c.loteFinal);
        EXPECT_EQ(partida, c.partidaFinal);
        EXPECT_EQ(seam.messages(), c.mensajes);
        // The proposed date comes back on acceptance although nobody touched the field.
        if (c.acepta) {
            EXPECT_EQ(ToQDate(loteVto), QDate::currentDate().addMonths(1));
        }
    }
}
