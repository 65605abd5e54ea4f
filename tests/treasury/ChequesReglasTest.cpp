// The cheque windows' rules that need no server: the days-to-collect line,
// the portfolio totals and row colours of the lists, the typed cheque number
// and the exclusion lists of the own-cheque dialog.
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "treasury/ChequeNuevo.h"
#include "treasury/ChequesABM.h"
#include "treasury/ChequesMuestra.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

// 16/12/2026 at 15:30.
const TDateTime kAhora = EncodeDate(2026, 12, 16) + 15.5 / 24.0;
// Midnight of the day of kAhora. Deposit dates are written as kHoy plus or minus whole days, so
// measured against kAhora they are 15.5 hours off a whole number.
const TDateTime kHoy = EncodeDate(2026, 12, 16);

TEST(ChequesReglas, DiasParaCobro)
{
    struct Caso {
        const char* nombre;
        quint8 estado;
        bool cartera;
        TDateTime deposito, ahora;
        const char* texto;
        TColorDiasCobro color;
    };
    // Days ahead are cut to whole ones: at 15:30 a date ten days away is 9.35 days off and reads
    // 9, at midnight it reads 10. Once the date has come a limit of 28 days runs: 20 days past
    // leaves 8, 28 leaves 0 and is still in time, 30 is overdue by 2. State 44 wins over both the
    // date and the portfolio flag.
    const Caso casos[] = {
        {"10 dias adelante, durante el dia", 20, true, kHoy + 10, kAhora, "Faltan 9 dias para Fecha Cobro",
         TColorDiasCobro::Normal},
        {"10 dias adelante, a medianoche", 20, true, kHoy + 10, kHoy, "Faltan 10 dias para Fecha Cobro",
         TColorDiasCobro::Normal},
        {"20 dias pasado", 20, true, kHoy - 20, kAhora, "Restan 8 dias para Fecha Max. Depósito",
         TColorDiasCobro::Azul},
        {"hoy mismo", 20, true, kHoy, kAhora, "Restan 28 dias para Fecha Max. Depósito", TColorDiasCobro::Azul},
        {"28 dias: ultimo dia", 20, true, kHoy - 28, kAhora, "Restan 0 dias para Fecha Max. Depósito",
         TColorDiasCobro::Azul},
        {"30 dias pasado", 20, true, kHoy - 30, kAhora, "Cheque VENCIDO por 2 dias de Fecha Max. Depósito",
         TColorDiasCobro::Rojo},
        {"rechazado en cartera", 44, true, kHoy + 10, kAhora, "Rechazado", TColorDiasCobro::Rojo},
        {"rechazado fuera de cartera", 44, false, kHoy - 90, kAhora, "Rechazado", TColorDiasCobro::Rojo},
        {"entregado", 20, false, kHoy + 10, kAhora, "", TColorDiasCobro::Oculto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TDiasCobroCheque d = DiasParaCobroCheque(c.estado, c.cartera, c.deposito, c.ahora);
        EXPECT_EQ(d.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(d.Color, c.color);
    }
}

// The defaults give a live cheque in portfolio, so a row names its state or flag only where it
// differs.
TFilaChequeMuestra Fila(qint32 id, TDateTime deposito, double importe, quint8 estado = 20, bool cartera = true)
{
    TFilaChequeMuestra f;
    f.IdCheque = id;
    f.FechaDeposito = deposito;
    f.Importe = importe;
    f.Estado = estado;
    f.EnCartera = cartera;
    return f;
}

// Due yesterday, due in 10 days, rejected, due 31 days ago, handed on.
TEST(ChequesReglas, TotalesYColoresDeCartera)
{
    const QList<TFilaChequeMuestra> filas{Fila(1, kHoy - 1, 185000), Fila(2, kHoy + 10, 96250.5),
                                          Fila(3, kHoy - 2, 64500, 44), Fila(4, kHoy - 31, 12000.1),
                                          Fila(5, kHoy - 1, 240000, 20, false)};
    // Four rows carry the portfolio flag, the rejected one included, but the amount is 185000 +
    // 96250.5 + 12000.1 = 293250.6: the rejected 64500 stays out of it.
    const TTotalesChequesMuestra t = TotalesChequesMuestra(filas, kAhora);
    EXPECT_EQ(t.EnCarteraCant, 4);
    EXPECT_DOUBLE_EQ(t.EnCarteraImporteTotal, 293250.6);
    // Only the first row counts for today: the others are not yet due, rejected, more than 30 days
    // past, or no longer held.
    EXPECT_EQ(t.ADepoHoyCant, 1);
    EXPECT_DOUBLE_EQ(t.ADepoHoyImporteTotal, 185000);

    struct Caso {
        int fila;
        TColorFilaCheque color;
    };
    // The number is the row's index in filas, from 0. The row 31 days past has the same colour as
    // one not yet due.
    for (const Caso& c : {Caso{0, TColorFilaCheque::Naranja}, Caso{1, TColorFilaCheque::Normal},
                          Caso{2, TColorFilaCheque::Negro}, Caso{3, TColorFilaCheque::Normal}}) {
        SCOPED_TRACE(c.fila);
        EXPECT_EQ(ColorFilaCheque(filas[c.fila], kAhora), c.color);
    }
    // The edges of the 30 days, both included.
    EXPECT_TRUE(ChequeADepositarHoy(kAhora - 30, kAhora));
    EXPECT_TRUE(ChequeADepositarHoy(kAhora, kAhora));
    // A millionth of a day is under a tenth of a second: the window compares moments, not calendar
    // dates.
    EXPECT_FALSE(ChequeADepositarHoy(kAhora + 1e-6, kAhora));
    EXPECT_FALSE(ChequeADepositarHoy(kAhora - 30 - 1e-6, kAhora));
}

TEST(ChequesReglas, NumeroTipeadoYListasDeExclusion)
{
    struct Numero {
        const char* tipeado;
        const char* guardado;
    };
    // Leading zeros and anything but digits are dropped and ten digits at most are kept; all zeros
    // leave a single 0, while an empty text stays empty.
    for (const Numero& n : {Numero{"000456", "456"}, Numero{"0000", "0"}, Numero{"", ""}, Numero{"12a-3", "123"},
                            Numero{"12345678901234", "1234567890"}}) {
        SCOPED_TRACE(n.tipeado);
        EXPECT_EQ(NroChequeTipeado(QString::fromUtf8(n.tipeado)), QString::fromUtf8(n.guardado));
    }
    struct Lista {
        const char* texto;
        bool valida;
    };
    // Valid is an empty text, or groups of digits parted by single commas. A blank, a quote or a
    // comma at either end refuses the whole list.
    for (const Lista& l :
         {Lista{"", true}, Lista{"7", true}, Lista{"7,123,30460001", true}, Lista{"7,", false}, Lista{",7", false},
          Lista{"7,,8", false}, Lista{"7 ,8", false}, Lista{"1) OR (1=1", false}, Lista{"'7'", false}}) {
        SCOPED_TRACE(l.texto);
        EXPECT_EQ(ListaExclusionValida(QString::fromUtf8(l.texto)), l.valida);
    }
    // Zero ids are skipped and the order given is kept, not sorted.
    EXPECT_EQ(IdsSeparadosPorComa({4, 0, 17, 3}), QStringLiteral("4,17,3"));
    EXPECT_EQ(IdsSeparadosPorComa({}), QString());
}

} // namespace
