// Sale prices on the real server: the amounts of each row by net and by
// final price for every kind of tax, the calculations by cost and by sale,
// accepting with and without changes, the unseen update after a purchase
// and the price types a user is offered.
#include "articles/ArticulosActPrecios.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;
using namespace trv::test;

namespace {

// Both names are arrays and not literals written in place because they are template arguments, and
// C++ does not accept a string literal there.
inline constexpr char kEtiqueta[] = "precios";
inline constexpr char kSemilla[] = "tests/articles/seeds/insumos-precios.sql";

class PreciosArticulo : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // The Argentine locale is set because the headings compared below carry a decimal comma, as in
    // "21,00 %". The previous default is kept to be put back, since QLocale::setDefault acts on
    // the whole process.
    void SetUp() override
    {
        EmpresaDeLaSuite::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        // Takes away a fault that a test armed, before the base class does its own work and before
        // another test starts.
        QuitarFallasInyectadas();
        EmpresaDeLaSuite::TearDown();
    }
    // Questions answered with `si`; the messages kept.
    TPreguntasPantalla Preguntas(bool si)
    {
        // Both callbacks write into the fixture's lists, so a test can check afterwards which
        // questions and notices Aceptar produced, or that there were none. They capture the
        // fixture and must not be used after it is gone.
        TPreguntasPantalla p;
        p.Confirmar = [this, si](const QString& q) {
            preguntas << q;
            return si;
        };
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
        return p;
    }
    // Reads the stored column and not the model. The column name is placed into the text of the
    // statement, so it has to be a fixed name written in the test.
    static double Col(const char* columna, qint32 art)
    {
        return Valor<double>(
            QStringLiteral("SELECT %1 FROM Articulos WHERE Id_Articulo = %2").arg(QLatin1String(columna)).arg(art));
    }
    // Rewrites an article's price columns on a session of its own.
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    QStringList preguntas;
    QStringList avisos;

private:
    QLocale m_locale;
};

} // namespace

TEST_F(PreciosArticulo, ImportesDeCadaFilaPorNetoYPorFinal)
{
    struct Caso {
        const char* nombre;
        qint32 art;
        double grav, iva, impInt, final;
        QString encImpInt;
        double finalTipeado, netoDelFinal, recargoDelFinal;
    };
    const Caso casos[] = {
        // net 100 at 21 %, cost 80: 242 typed gives net 200, 150 % over cost
        {"gravado entero", 9801, 100, 21, 0, 121, QStringLiteral("Imp.Int% \n0,00"), 242, 200, 150},
        // a fixed and a percentage tax at once: no internal tax
        {"dos impuestos internos", 9803, 100, 21, 0, 121, QStringLiteral("Imp.Int% \n8,00"), 242, 200, 300},
        // half taxed: VAT on 50, the whole net in the final price
        {"mitad gravada", 9804, 50, 10.5, 0, 110.5, QStringLiteral("Imp.Int% \n0,00"), 221, 200, 300},
        {"impuesto fijo", 9805, 100, 21, 5, 126, QStringLiteral("Imp.Int Fijo"), 247, 200, 300},
        {"impuesto porcentual", 9806, 100, 21, 8, 129, QStringLiteral("Imp.Int% \n8,00"), 258, 200, 300},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TModeloActPrecios m;
        ASSERT_TRUE(m.Abrir(c.art));
        // The markup is worked out against NuevoCosto, so it is set to the article's stored cost
        // first: for article 9801, 200 over a cost of 80 is 150 %.
        m.NuevoCosto = m.Articulo().CostoUltimaCompra;
        m.CalcularImportes(1);
        EXPECT_DOUBLE_EQ(m.Grav(0), c.grav);
        EXPECT_DOUBLE_EQ(m.Iva(0), c.iva);
        EXPECT_DOUBLE_EQ(m.ImpInt(0), c.impInt);
        EXPECT_DOUBLE_EQ(m.Final(0), c.final);
        EXPECT_EQ(m.EncabezadoImpInt(), c.encImpInt);
        EXPECT_EQ(m.EncabezadoIva(), QStringLiteral("IVA \n21,00 %"));

        // SetFinal takes the typed value, and SalirFinal, standing for leaving the cell, works
        // back to net and markup. The results come from divisions, hence the tolerance of 1e-9 in
        // place of an exact comparison.
        m.SetFinal(0, c.finalTipeado);
        m.SalirFinal(0);
        EXPECT_NEAR(m.Precio(0), c.netoDelFinal, 1e-9);
        EXPECT_NEAR(m.Recargo(0), c.recargoDelFinal, 1e-9);
        EXPECT_NEAR(m.Final(0), c.finalTipeado, 1e-9);
        // Typing a final price leaves a change pending but does not count as a recalculation of
        // the prices.
        EXPECT_FALSE(m.ReCalculoPrecios);
        EXPECT_TRUE(m.Pendiente());
    }
}

TEST_F(PreciosArticulo, EncabezadosDelGravado)
{
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9804));
    EXPECT_EQ(m.EncabezadoGravado(), QStringLiteral("Gravado\n50 %"));
    // The same model is opened for another article, and the heading must follow the article now
    // open. An id that does not exist and the id 0 both make Abrir return false.
    ASSERT_TRUE(m.Abrir(9801));
    EXPECT_EQ(m.EncabezadoGravado(), QStringLiteral("Gravado\n100 %"));
    EXPECT_FALSE(m.Abrir(99999));
    EXPECT_FALSE(m.Abrir(0));
}

// By cost, the markups stay and the prices follow: 150 with 25 % gives 187.5. By sale, the prices
// stay and the markups follow: 96 over a cost of 50 gives 92 %. A cost of 0 must still give finite
// numbers: zeros by cost, and -100 in each row by sale.
TEST_F(PreciosArticulo, PorCostoYPorVenta)
{
    struct Caso {
        const char* nombre;
        qint32 art;
        double costo;
        bool porCosto;
        std::array<double, kFilasPrecios> precios, recargos;
    };
    const Caso casos[] = {
        {"costo 0 por costo", 9802, 0, true, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"costo 0 por venta", 9802, 0, false, {100, 100, 100, 100, 100, 100}, {-100, -100, -100, -100, -100, -100}},
        {"nuevo costo 150 por costo", 9801, 150, true, {187.5, 180, 172.5, 165, 157.5, 150}, {25, 20, 15, 10, 5, 0}},
        {"costo 50 por venta", 9801, 50, false, {100, 96, 92, 88, 84, 80}, {100, 92, 84, 76, 68, 60}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TModeloActPrecios m;
        ASSERT_TRUE(m.Abrir(c.art));
        m.NuevoCosto = c.costo;
        if (c.porCosto)
            m.CalcularXCosto();
        else
            m.CalcularXVenta();
        // Either direction sets the flag; which of the two was used makes no difference to it.
        EXPECT_TRUE(m.ReCalculoPrecios);
        for (int n = 0; n < kFilasPrecios; ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_NEAR(m.Precio(n), c.precios[size_t(n)], 1e-9);
            EXPECT_NEAR(m.Recargo(n), c.recargos[size_t(n)], 1e-9);
            // Both articles used here are taxed on their whole price, so the taxed amount equals
            // the price in each row.
            EXPECT_NEAR(m.Grav(n), c.precios[size_t(n)], 1e-9);
        }
    }
}

TEST_F(PreciosArticulo, AlSalirDeUnaCeldaSoloCalculaConLaCasillaMarcada)
{
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9801));
    m.NuevoCosto = 80;
    m.SetRecargo(1, 50);
    // With false the typed markup of 50 is kept but the price stays at 96. With true it becomes 80
    // * 1.5 = 120, and with VAT 145.2.
    m.SalirRecargo(1, false);
    EXPECT_DOUBLE_EQ(m.Precio(1), 96);
    EXPECT_FALSE(m.ReCalculoPrecios);
    m.SalirRecargo(1, true);
    EXPECT_DOUBLE_EQ(m.Precio(1), 120);
    EXPECT_DOUBLE_EQ(m.Final(1), 145.2);
    EXPECT_TRUE(m.ReCalculoPrecios);
    // The other way round: a price of 120 over the cost of 80 gives a markup of 50 %.
    m.SetPrecio(2, 120);
    m.SalirPrecio(2, true);
    EXPECT_DOUBLE_EQ(m.Recargo(2), 50);
}

TEST_F(PreciosArticulo, AceptarSinCambiosNoEscribe)
{
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9801));
    m.CalcularImportes(1);
    // Recording starts after the article has been read and calculated, so an empty list means that
    // Aceptar itself sent nothing to the server. CalcularImportes alone does not count as a
    // change, and therefore no question is asked either.
    RegistrarSentencias();
    EXPECT_EQ(m.Aceptar(Preguntas(true)), TModeloActPrecios::TAceptar::Aceptado);
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    EXPECT_TRUE(preguntas.isEmpty());
}

TEST_F(PreciosArticulo, CambiosSinRecalcularNoSeAceptan)
{
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9801));
    m.SetPrecio(0, 130);
    m.SalirPrecio(0, false); // "Calcula al Editar" not ticked
    RegistrarSentencias();
    // The refusal comes before the question and before any statement: the user gets the notice,
    // and the window stays open with the typed 130.
    EXPECT_EQ(m.Aceptar(Preguntas(true)), TModeloActPrecios::TAceptar::SigueAbierto);
    EXPECT_EQ(avisos, QStringList{kMsjNoRecalculo});
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    EXPECT_DOUBLE_EQ(m.Precio(0), 130); // the row stays in edit
}

TEST_F(PreciosArticulo, AceptarEscribeSoloLoQueCambioYLaConfirmacionNegadaDescarta)
{
    // An old date is stored first so that the two halves of the test can be told apart: it must
    // survive the declined question and become today's date after the accepted one.
    Exec(QStringLiteral("UPDATE Articulos SET FechaCambioPrecio = '2020-01-01' WHERE Id_Articulo = 9801"));
    {
        TModeloActPrecios m;
        ASSERT_TRUE(m.Abrir(9801));
        m.NuevoCosto = 80;
        m.CostoEditado = 80;
        m.SetRecargo(0, 40);
        m.SalirRecargo(0, true);
        // Declining is not the same as being sent back to correct: the result is Cancelado and the
        // model drops the typed values, so the markup returns from 40 to the 25 that was read.
        EXPECT_EQ(m.Aceptar(Preguntas(false)), TModeloActPrecios::TAceptar::Cancelado);
        EXPECT_EQ(preguntas, QStringList{kPregActualizaPrecios});
        EXPECT_DOUBLE_EQ(m.Recargo(0), 25); // back as read
        EXPECT_DOUBLE_EQ(Col("PrecioVenta1", 9801), 100);
        EXPECT_EQ(Valor<qint64>(QStringLiteral(
                      "SELECT FechaCambioPrecio = '2020-01-01' FROM Articulos WHERE Id_Articulo = 9801")),
                  1);
    }
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9801));
    m.NuevoCosto = 90;
    m.CostoEditado = 90;
    m.SetRecargo(0, 40);
    m.SalirRecargo(0, true);
    // Another workstation changes the sixth price meanwhile: it is kept.
    Exec(QStringLiteral("UPDATE Articulos SET PrecioVenta6 = 81.5 WHERE Id_Articulo = 9801"));
    // Row 1 becomes 90 * 1.4 = 126. Row 2 stays at 96 although the cost rose, since it was not
    // recalculated. The sixth price keeps the 81.5 written from outside; saving the whole row as
    // it was first read would have put 80 back.
    EXPECT_EQ(m.Aceptar(Preguntas(true)), TModeloActPrecios::TAceptar::Aceptado);
    EXPECT_DOUBLE_EQ(Col("PrecioVenta1", 9801), 126);
    EXPECT_DOUBLE_EQ(Col("Recargos1", 9801), 40);
    EXPECT_DOUBLE_EQ(Col("CostoUltimaCompra", 9801), 90);
    EXPECT_DOUBLE_EQ(Col("PrecioVenta2", 9801), 96);
    EXPECT_DOUBLE_EQ(Col("PrecioVenta6", 9801), 81.5);
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT FechaCambioPrecio = CURDATE() FROM Articulos WHERE Id_Articulo = 9801")),
        1);
    // Put back for the other tests.
    Exec(QStringLiteral("UPDATE Articulos SET PrecioVenta1 = 100, Recargos1 = 25, PrecioVenta6 = 80, "
                        "CostoUltimaCompra = 80 WHERE Id_Articulo = 9801"));
}

TEST_F(PreciosArticulo, UnaEscrituraQueFallaNoDejaNada)
{
    TModeloActPrecios m;
    ASSERT_TRUE(m.Abrir(9805));
    m.NuevoCosto = 50;
    m.CostoEditado = 60;
    // Sets the recalculated flag, without which Aceptar would turn the change down before reaching
    // the UPDATE that is meant to fail.
    m.CalcularXCosto();
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("Articulos"));
    // The error goes through to the caller. The stored cost is still 50 and not the edited 60, and
    // the model still holds its pending change.
    EXPECT_THROW(m.Aceptar(Preguntas(true)), DbError);
    EXPECT_DOUBLE_EQ(Col("CostoUltimaCompra", 9805), 50);
    EXPECT_TRUE(m.Pendiente()); // still there to try again
}

TEST_F(PreciosArticulo, ActualizacionSinVentanaTrasUnaCompra)
{
    // For the id 0 the function returns before sending any statement.
    RegistrarSentencias();
    EXPECT_FALSE(ActualizaAutoPreciosXNuevoCostoArticulo(0, 150));
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    EXPECT_FALSE(ActualizaAutoPreciosXNuevoCostoArticulo(99999, 150));

    // With no date stored, the later comparison with CURDATE() can hold only if the update itself
    // writes the date.
    Exec(QStringLiteral("UPDATE Articulos SET FechaCambioPrecio = NULL WHERE Id_Articulo = 9806"));
    // Rows 2 to 6 are each given a different markup over the cost of 50, for example 70 for 40 %,
    // so a price calculated with another row's markup would show.
    Exec(QStringLiteral("UPDATE Articulos SET PrecioVenta2 = 70, Recargos2 = 40, PrecioVenta3 = 60, Recargos3 = 20, "
                        "PrecioVenta4 = 55, Recargos4 = 10, PrecioVenta5 = 52.5, Recargos5 = 5, PrecioVenta6 = 50, "
                        "Recargos6 = 0 WHERE Id_Articulo = 9806"));
    ASSERT_TRUE(ActualizaAutoPreciosXNuevoCostoArticulo(9806, 150));
    const double recargos[] = {100, 40, 20, 10, 5, 0};
    for (int n = 0; n < kFilasPrecios; ++n) {
        SCOPED_TRACE(n + 1);
        const QByteArray p = QStringLiteral("PrecioVenta%1").arg(n + 1).toLatin1();
        const QByteArray r = QStringLiteral("Recargos%1").arg(n + 1).toLatin1();
        // The markups are kept and the prices follow the new cost: 40 % over 150 gives 210. The
        // QByteArray variables hold the column names for as long as Col uses the pointers to them.
        EXPECT_NEAR(Col(p.constData(), 9806), 150 * (1 + recargos[n] / 100), 1e-9);
        EXPECT_DOUBLE_EQ(Col(r.constData(), 9806), recargos[n]);
    }
    EXPECT_DOUBLE_EQ(Col("CostoUltimaCompra", 9806), 150);
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT FechaCambioPrecio = CURDATE() FROM Articulos WHERE Id_Articulo = 9806")),
        1);
}

TEST_F(PreciosArticulo, TiposDePrecioOfrecidosSegunElPermisoDeVerCostos)
{
    // Asks for the offered types anew at each call, so the same lambda serves for both users once
    // the active one has been changed.
    const auto tipos = [] {
        QList<int> l;
        for (const TRTipoPrecio& t : TiposDePreciosOfrecidos())
            l << t.Tipo;
        return l;
    };
    ASSERT_TRUE(SetUsuarioActivoById(2)); // mlopez: no permission 17
    // The two lists differ in type 1, the cost, which is offered with permission 17 and left out
    // without it. Type 6 is offered to neither user.
    EXPECT_EQ(tipos(), (QList<int>{2, 3, 4, 5, 7, 8}));
    ASSERT_TRUE(SetUsuarioActivoById(3)); // rperez: permission 17
    EXPECT_EQ(tipos(), (QList<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(TiposDePreciosOfrecidos().first().Nombre, QStringLiteral("Costo"));
}
