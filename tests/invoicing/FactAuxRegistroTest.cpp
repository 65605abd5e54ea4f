// The writing part of a new voucher's save, on the real server: a cash sale
// and a purchase written from the editor's work rows end to end (the voucher,
// its lines, VAT rows, calculated copy, stock, current account, the cash
// receipt, the cost centre) with the journal empty afterwards; a refused
// number writes nothing.
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "invoicing/FactAuxRegistro.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/Cheques.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "RegistroDeTrabajo.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

class FactAuxRegistro : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("registro"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                           QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        InstalarAnulacionCuentasCaja();
        InstalarAnulacionArticulos();
        InstalarAnulacionLotesSeries();
        InstalarAnulacionCentrosCosto();
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    static QString* schema;
};
QString* FactAuxRegistro::schema = nullptr;

// What the save left of voucher `id`, one line per table.
QStringList Escrito(qint32 id)
{
    const QString f = QString::number(id);
    const auto filas = [&](const char* sql) { return TextoFilas(QString::fromLatin1(sql).arg(f)); };
    return {
        QStringLiteral("comprobante: ") +
            filas("SELECT Estado, CAST(Saldo AS DECIMAL(12,2)), CAST(Total AS DECIMAL(12,2)) FROM Comprobantes "
                  "WHERE Id_Comprobante = %1"),
        QStringLiteral("líneas: ") + filas("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(8,2)), Estado FROM "
                                           "ComprobantesDetalles WHERE Id_Comprobante = %1 ORDER BY Id_Articulo"),
        QStringLiteral("iva: ") + filas("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(ImporteIVA AS DECIMAL(12,2)), "
                                        "Estado FROM ComprobantesTasasIVA WHERE Id_Comprobante = %1"),
        QStringLiteral("calculado: ") +
            filas("SELECT CAST(TotalFinal AS DECIMAL(12,2)), Estado FROM ComprobantesCalc WHERE Id_Comp = %1"),
        QStringLiteral("líneas calculadas: ") +
            filas("SELECT Id_Articulo, CAST(Pendiente AS DECIMAL(8,2)), Estado FROM CompDetallesCalc WHERE Id_Comp "
                  "= %1 ORDER BY Id_Articulo"),
        QStringLiteral("stock: ") + filas("SELECT Id_Articulo, CAST(Stock AS DECIMAL(8,2)) FROM Stock WHERE "
                                          "Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Articulo"),
        QStringLiteral("cta.cte.: ") + filas("SELECT CAST(Importe AS DECIMAL(12,2)) FROM CCEmpre WHERE "
                                             "Id_Comprobante = %1 AND Id_SubComprobante IS NULL AND Estado = 20"),
        QStringLiteral("cobrado: ") +
            filas("SELECT CAST(IFNULL(SUM(ImporteAplicado), 0) AS DECIMAL(12,2)) FROM ComprobantesAfectadosSaldos "
                  "WHERE Id_ComprobanteAfectado = %1 AND Estado NOT IN (3, 21, 22)"),
        QStringLiteral("centro de costos: ") + filas("SELECT CAST(Importe AS DECIMAL(12,2)) FROM CajaCentroDeCostosDet "
                                                     "WHERE Id_Comprobante = %1"),
    };
}

} // namespace

TEST_F(FactAuxRegistro, ACashSaleAndAPurchaseAreWrittenWholeAndTheJournalEnds)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    const qint64 sub = Valor<qint64>(QStringLiteral("SELECT IFNULL(MIN(Id_SubCCCpto), 0) FROM "
                                                    "CajaCentroDeCostosSubConceptos WHERE Estado = 20"));
    ASSERT_NE(sub, 0);
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        quint8 tipoCond;
        QStringList extra;
        QStringList escrito;
    } casos[] = {
        {"cash sale",
         TFFactArticulos,
         kFacturaB,
         1,
         {},
         {"comprobante: 1|0.00|1210.00", "líneas: 7701|2.00|20; 7702|1.00|20", "iva: 21.00|210.00|20",
          "calculado: 1210.00|2", "líneas calculadas: 7701|NULL|20; 7702|NULL|20", "stock: 7701|-2.00; 7702|-1.00",
          "cta.cte.: 1210.00", "cobrado: 1210.00", "centro de costos: "}},
        {"purchase on the current account, charged to a cost centre",
         TFFCompraArticulos,
         compra,
         2,
         {QStringLiteral("Id_SubCCCpto = %1").arg(sub)},
         {"comprobante: 2|1210.00|1210.00", "líneas: 7701|2.00|20; 7702|1.00|20", "iva: 21.00|210.00|20",
          "calculado: 1210.00|2", "líneas calculadas: 7701|NULL|20; 7702|NULL|20", "stock: 7701|2.00; 7702|1.00",
          "cta.cte.: -1210.00", "cobrado: 0.00", "centro de costos: -1210.00"}},
    };
    int numero = 8100;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto ed = EditorDeTrabajo(k.kind, k.tipo, k.tipoCond, ++numero, k.extra);
        TPreguntasGuardado p;
        QStringList avisos;
        p.Pantalla.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, p));
        ASSERT_NE(c.IdComprobante, 0);
        EXPECT_EQ(ed->IdUltCompGenerado, c.IdComprobante);
        EXPECT_EQ(Escrito(c.IdComprobante), k.escrito);
        EXPECT_EQ(avisos, QStringList());
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
    }
}

TEST_F(FactAuxRegistro, ARefusedNumberWritesNothing)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    {
        auto ed = EditorDeTrabajo(TFFCompraArticulos, compra, 2, 8200);
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
    }
    const QString cuenta = TextoFilas(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes), (SELECT COUNT(*) "
                                                     "FROM Stock), (SELECT COUNT(*) FROM CCEmpre)"));
    // The same supplier's voucher with the same number again.
    auto ed = EditorDeTrabajo(TFFCompraArticulos, compra, 2, 8200);
    TRComprobante c;
    bool escrito = true;
    try {
        escrito = RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{});
    } catch (...) {
        escrito = false;
    }
    EXPECT_FALSE(escrito);
    EXPECT_EQ(TextoFilas(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes), (SELECT COUNT(*) FROM Stock), "
                                        "(SELECT COUNT(*) FROM CCEmpre)")),
              cuenta);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
}
