// Sales directives on the real server: the seeded directives of every kind
// checked against this month's sales, their periods and scopes, their exact
// messages, a limit that cannot be read, and an amount directive for all
// articles that counts the sales of every article.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/DirectivasDeVentas.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the sales directive check against a seeded company and compares its whole result:
// permission, deciding directive, value handed back and messages. The first two tests use the
// seeded directives, through the check itself and through the data module that loads one class of
// them. The last two call the helpers for expiry, period start and limit text directly, with fixed
// inputs, so their edges do not depend on the seed or on today's date.
inline constexpr char kEtiqueta[] = "directivas";
class Directivas : public EmpresaDeLaSuite<kEtiqueta, kSemillaArticulos> {};

// Messages are compared whole, so the quotes, the spacing and the bare carriage returns used as
// line breaks are part of the expected value.
const QString Q = QStringLiteral("\"");
const QString LB = QStringLiteral("\r");

} // namespace

TEST_F(Directivas, CasosDeCadaClase)
{
    // One call and its whole expected result. `entrada` goes in as the current price type or
    // discount and `salida` is what must come back in ValorInOut; an invalid QVariant means no
    // value. `directiva` is the id that decided the outcome, 0 when none applied.
    struct Caso {
        const char* nombre;
        quint8 clase;
        qint32 emp, art, pto;
        double valor;
        QVariant entrada;
        bool permitido;
        QVariant salida;
        qint32 directiva;
        QStringList mensajes;
    };
    const QString tope =
        QStringLiteral("La operación sobrepasa la cantidad de 10 establecida en la directiva de venta ") + Q +
        QStringLiteral("Tope taladros") + Q + QStringLiteral("que limita la venta del producto ") + Q +
        QStringLiteral("TAL-650 - Taladro percutor 650 W") + Q + LB;
    // Each scope that restricts the directive adds its own line: customer, article and point of
    // sale here, but just the customer in `pereyra`.
    const QString sinDescuentos = QStringLiteral("La directiva de venta ") + Q + QStringLiteral("Sin descuentos") + Q +
                                  QStringLiteral(",") + LB + QStringLiteral("limita la aplicación de descuentos ") +
                                  QStringLiteral("a la Empresa ") + Q + QStringLiteral("CORRALON EL PROGRESO S.A.") +
                                  Q + LB + QStringLiteral("del Artículo ") + Q +
                                  QStringLiteral("MEC-SET - Juego de mechas x 13") + Q + LB +
                                  QStringLiteral("a traves del Punto de Venta ") + Q + QStringLiteral("0002") + Q + LB;
    const QString tipo3 = QStringLiteral("La cantidad 6 activa la Directiva ") + Q +
                          QStringLiteral("Gremio por cantidad") + Q +
                          QStringLiteral(" que cambia el producto al precio Gremio");
    const QString dto5 = QStringLiteral("La cantidad 12 activa la Directiva ") + Q +
                         QStringLiteral("Descuento por cantidad") + Q + QStringLiteral(" que aplica el descuento 5");
    const QString pereyra =
        QStringLiteral("La operación sobrepasa la cantidad de 1 establecida en la directiva de venta ") + Q +
        QStringLiteral("Tope de Pereyra") + Q + QStringLiteral("que limita la venta del producto ") + Q +
        QStringLiteral("TAL-650 - Taladro percutor 650 W") + Q + LB + QStringLiteral("a la Empresa ") + Q +
        QStringLiteral("PEREYRA MARIA LAURA") + Q + LB;
    const QString importe =
        QStringLiteral("La operación sobrepasa el importe de 1000 establecida en la directiva de venta ") + Q +
        QStringLiteral("Tope diario") + Q +
        QStringLiteral("que limita la venta al superar dicho importe por un perido de tiempo") + LB;
    // Limits are inclusive: 8 + 2 = 10 drills fit and 8 + 3 = 11 do not; 830 + 170 = 1000 fits and
    // 830 + 171 = 1001 does not. For classes 7 and 8 a false `permitido` is no refusal: it also
    // comes back when the quantity stays under the limit, and the answer is in `salida`. Quantity
    // 6 turns price type 2 into 3, while 5 leaves 2; quantity 12 gives discount 5, while 10 gives
    // 0.
    const Caso casos[] = {
        // Quantity: 8 drills sold this month, limit 10 (the directive of
        // another customer, the expired one and the one of its last day are
        // skipped, as are the inactive and the deleted ones).
        {"cantidad que sobrepasa", 2, 2, 9101, 2, 3, QVariant(), false, QVariant(), 9301, {tope}},
        {"cantidad que cabe", 2, 2, 9101, 2, 2, QVariant(), true, QVariant(), 9301, {}},
        {"sin mensajes", 2, 2, 9101, 2, 3, QVariant(), false, QVariant(), 9301, {}},
        {"cliente de la directiva restringida", 2, 3, 9101, 2, 2, QVariant(), false, QVariant(), 9302, {pereyra}},
        {"artículo sin directiva", 2, 2, 9104, 2, 500, QVariant(), true, QVariant(), 0, {}},
        {"límite que no es número",
         2,
         2,
         9106,
         2,
         1,
         QVariant(),
         false,
         QVariant(),
         9305,
         {kLimiteDirectivaIlegible.arg(QStringLiteral("1x5"), QStringLiteral("Tope instalaciones"))}},
        // No discounts: only for customer 2 at point of sale 2.
        {"descuento denegado", 6, 2, 9104, 2, 0, QVariant(), false, QVariant(), 9306, {sinDescuentos}},
        {"descuento en otro punto de venta", 6, 2, 9104, 3, 0, QVariant(), true, QVariant(), 0, {}},
        {"descuento de otro cliente", 6, 3, 9104, 2, 0, QVariant(), true, QVariant(), 0, {}},
        // Price type above a quantity.
        {"tipo de precio activado", 7, 2, 9102, 2, 6, 2, false, 3, 9307, {tipo3}},
        {"tipo de precio sin superar", 7, 2, 9102, 2, 5, 2, false, 2, 9307, {}},
        {"directiva sin tipo de precio", 7, 2, 9101, 2, 50, 2, true, 2, 9308, {}},
        // Discount above a quantity.
        {"descuento activado", 8, 2, 9101, 2, 12, QVariant(), false, 5.0, 9309, {dto5}},
        {"descuento sin superar", 8, 2, 9101, 2, 10, QVariant(), false, 0.0, 9309, {}},
        {"límite vacío termina la consulta", 8, 2, 9104, 2, 50, 7, true, 7, 9310, {}},
        // Amount over all articles: 800 + 30 sold today (orders, delivery notes
        // and work orders are no sales).
        {"importe de todos los artículos que sobrepasa",
         1,
         2,
         9102,
         2,
         171,
         QVariant(),
         false,
         QVariant(),
         9311,
         {importe}},
        {"importe de todos los artículos que cabe", 1, 2, 9102, 2, 170, QVariant(), true, QVariant(), 9311, {}},
        // Kinds this check does not evaluate.
        {"clase sin directivas", 3, 2, 9101, 2, 1e9, QVariant(), true, QVariant(), 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The case name switches the messages off, so renaming that case would also change what it
        // tests.
        const bool mensajes = QByteArray(c.nombre) != "sin mensajes";
        const TResultadoDirectiva r =
            CheckLimitesEnDirectivasDeVenta(c.clase, c.emp, 15, c.art, c.pto, c.valor, c.entrada, mensajes);
        EXPECT_EQ(r.Permitido, c.permitido);
        EXPECT_EQ(r.IdDirectivaVenta, c.directiva);
        EXPECT_EQ(r.Mensajes, c.mensajes);
        // Validity is compared apart from the number because an invalid QVariant also converts to
        // 0, which would pass for the discount of 0.0 that class 8 returns.
        EXPECT_EQ(r.ValorInOut.isValid(), c.salida.isValid());
        EXPECT_DOUBLE_EQ(r.ValorInOut.toDouble(), c.salida.toDouble());
    }
}

TEST_F(Directivas, AbrirTablasLeeLasActivasDeUnaClase)
{
    TDtModDirectivasDeVentas dm;
    ASSERT_TRUE(dm.AbrirTablas(2));
    QList<qint32> ids;
    for (const TRDirectivaVenta& d : dm.Directivas())
        ids << d.IdDirectiva;
    // The order counts as well as the ids, and the lines below rely on it: index 1 is 9302, the
    // directive restricted to customer 3.
    EXPECT_EQ(ids, (QList<qint32>{9301, 9302, 9303, 9304, 9305}));
    EXPECT_EQ(dm.Directivas()[1].Empresas.size(), 1u);
    EXPECT_EQ(dm.Directivas()[1].Empresas[0].Id, 3);
    // A class without directives returns false and must also drop the five rows left by the
    // previous call.
    EXPECT_FALSE(dm.AbrirTablas(4));
    EXPECT_TRUE(dm.Directivas().empty());
}

TEST_F(Directivas, PeriodosYVigencia)
{
    const QDateTime ahora(QDate(2026, 12, 16), QTime(10, 30));
    struct Caso {
        quint16 plazo;
        QDate inicio, vto;
        bool vencida;
        QDate desde;
    };
    // Terms 1 to 4 expire once a year, month, week or day has passed since the start, the
    // anniversary included: a yearly one begun on 2025-12-16 is expired on 2026-12-16, one begun a
    // day later is not. Their sales count from 1 January, the first of the month, seven days back
    // and today. Terms 5 to 8 count back a year, month, week or day from now. Term 9 is already
    // expired on its own FechoVto, and without that date it does not expire.
    const Caso casos[] = {
        {1, QDate(2025, 12, 16), {}, true, QDate(2026, 1, 1)},
        {1, QDate(2025, 12, 17), {}, false, QDate(2026, 1, 1)},
        {2, QDate(2026, 10, 16), {}, true, QDate(2026, 12, 1)},
        {2, QDate(2026, 11, 17), {}, false, QDate(2026, 12, 1)},
        {3, QDate(2026, 12, 9), {}, true, QDate(2026, 12, 9)},
        {4, QDate(2026, 12, 16), {}, false, QDate(2026, 12, 16)},
        {4, QDate(2026, 12, 15), {}, true, QDate(2026, 12, 16)},
        {5, {}, {}, false, QDate(2025, 12, 16)},
        {6, {}, {}, false, QDate(2026, 11, 16)},
        {7, {}, {}, false, QDate(2026, 12, 9)},
        {8, {}, {}, false, QDate(2026, 12, 15)},
        {9, {}, QDate(2026, 12, 16), true, QDate(1900, 1, 1)},
        {9, {}, QDate(2026, 12, 17), false, QDate(1900, 1, 1)},
        {9, {}, {}, false, QDate(1900, 1, 1)},
        {0, QDate(2000, 1, 1), {}, false, QDate(1900, 1, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("plazo %1").arg(c.plazo).toStdString());
        TRDirectivaVenta d;
        d.IdPlazo = c.plazo;
        d.FechoInicio = c.inicio;
        d.FechoVto = c.vto;
        EXPECT_EQ(DirectivaVencida(d, ahora), c.vencida);
        EXPECT_EQ(InicioPeriodoDirectiva(c.plazo, ahora), c.desde);
    }
}

TEST_F(Directivas, LecturaDelLimite)
{
    struct Caso {
        QString texto;
        bool legible;
        double limite;
    };
    // The decimal sign comes from the default locale, so the 2.5 case holds whether that locale
    // writes a comma or a point.
    const QChar dec = QLocale().decimalPoint().at(0);
    // Empty text, zeros and words without digits read as limit 0. Digits mixed with letters are
    // unreadable, which is the case that makes the check refuse the sale with its own message.
    const Caso casos[] = {
        {QString(), true, 0},
        {QStringLiteral("0"), true, 0},
        {QStringLiteral("sin tope"), true, 0},
        {QStringLiteral("00"), true, 0},
        {QStringLiteral("10"), true, 10},
        {QStringLiteral(" 12 "), true, 12},
        {QStringLiteral("2") + dec + QStringLiteral("5"), true, 2.5},
        {QStringLiteral("1x5"), false, 0},
        {QStringLiteral("diez 10"), false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Starting from -1 proves that the function writes the limit in every case, 0 included
        // when the text is unreadable.
        double l = -1;
        EXPECT_EQ(LeerLimiteDirectiva(c.texto, l), c.legible);
        EXPECT_DOUBLE_EQ(l, c.limite);
    }
}
