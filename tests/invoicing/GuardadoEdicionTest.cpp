// Saving an edited voucher on the real server: an order and a delivery note
// edited (a quantity changed, a line grouped away or deleted, a line and a
// composite kit added) keep their identity and leave their old rows deleted
// beside the new ones, the calculated copy follows, and a delivery note
// moves the stock of each article's difference; a voucher gone or annulled
// meanwhile, or a cancelled note, writes nothing; and a failure at each
// statement of the save leaves the voucher as it was.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "entities/Empresas.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/Facturador.h"
#include "invoicing/GuardadoEdicion.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <tuple>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }

// Rows of a query, each as its columns joined by "|", rows by "; ".
QString Filas(const QString& sql)
{
    QSqlQuery q = Conexion().query(sql);
    QStringList filas;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        filas << c.join(QLatin1Char('|'));
    }
    return filas.join(QStringLiteral("; "));
}

struct LineaSemilla {
    qint32 art;
    const char* codigo;
    const char* desc;
    double cant;
    double precio;
    quint8 tipoArticulo = 1;
};

// A voucher of customer 2 at the counter point of sale as the generation
// writes it (header, lines, VAT rows, calculated copies), in the state
// given; a delivery note that moves stock takes its lines out of the
// central deposit.
qint32 Sembrar(quint8 tipo, const char* numero, quint8 estado, bool mueveStock, const QList<LineaSemilla>& lineas)
{
    TEditorFacturador ed(TFFactArticulos);
    GetREmpresa(EmpOrdXId, 2, ed.Emp);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = %1, Id_PtoVta = 2, NroPtoVta = '0002', Numero = '%2', "
                        "Id_Empresa = 2, CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', "
                        "CUIT = '30711234566', CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1, Id_Vendedor = 15, CodigoVendedor = '900', "
                        "AfectoStock = %3, Fecha_y_Hora = '2026-12-10 10:30:00' WHERE Id_TmpComp = %4")
             .arg(int(tipo))
             .arg(QLatin1String(numero))
             .arg(mueveStock ? 1 : 0)
             .arg(id));
    int renglon = 0;
    for (const LineaSemilla& l : lineas)
        Exec(
            QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                           "Descripcion, Cantidad, CantTotal, Piezas, Id_TasaIva, PorcGravadoIVA, "
                           "ImportePantallaunitario, ImportePantallaunitarioSD, CotizacionDivisa, DivisaArticulo, "
                           "AfectaStock, Id_Deposito, TipoArticulo, Estado) VALUES (%1, %2, %3, '%4', '%5', %6, %6, 1, "
                           "5, 100, %7, %7, 1, 'P', %8, 1, %9, 20)")
                .arg(id)
                .arg(++renglon)
                .arg(l.art)
                .arg(QLatin1String(l.codigo), QLatin1String(l.desc))
                .arg(l.cant)
                .arg(l.precio)
                .arg(mueveStock ? 1 : 0)
                .arg(l.tipoArticulo));
    TEstadoFacturador e;
    EstadoDesdeEmpresaActiva(e);
    RecalcularComprobanteTmp(id, e, true);
    TRComprobante c;
    InicRegsCompTasaIvaTMP(ed);
    EXPECT_TRUE(AsignaTMPComprobante(ed, c));
    EXPECT_TRUE(InsertRegComprobante(c));
    GrabarDetallesComprobante(ed, c);
    Insert_TablasTMP2TablasCalculadas(ed, c);
    if (mueveStock)
        Exec(QStringLiteral("SELECT InsertStockFunc(Id_Articulo, 1, 1, 0, 0, 0, %1, -Cantidad) FROM "
                            "ComprobantesDetalles WHERE Id_Comprobante = %1")
                 .arg(c.IdComprobante));
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
    CambiarEstado(c.IdComprobante, estado);
    return c.IdComprobante;
}

// The editor opened on the voucher for editing, its lines in the work rows.
struct Edicion {
    std::unique_ptr<TEditorFacturador> ed;
    TComprobanteTmp f;
};

Edicion Abrir(qint32 IdComp, int kind)
{
    Edicion e;
    e.ed = std::make_unique<TEditorFacturador>(kind);
    e.ed->IdDepositoOUT = 1;
    e.ed->IdDepositoIN = 1;
    e.ed->InsertNuevoTMP();
    EXPECT_TRUE(CargarComprobanteTmp(e.ed->IdCompTmp(), e.f));
    TRComprobante C;
    EXPECT_TRUE(GetRComprobante(IdComp, C));
    CargarEdicionComprobante(*e.ed, e.f, C, true);
    return e;
}

// What the user changes: 6 latex instead of 4, the rollers grouped away
// (the work line goes) or deleted (it stays, state 22), 3 enamels and a
// painting kit added; the totals recalculated.
void Cambiar(Edicion& e, bool agrupado)
{
    const QString tmp = QString::number(e.ed->IdCompTmp());
    Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Cantidad = 6, CantTotal = 6 WHERE Id_TmpComp = %1 AND "
                        "Id_Articulo = 9941")
             .arg(tmp));
    Exec(
        agrupado
            ? QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND Id_Articulo = 9942").arg(tmp)
            : QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Estado = 22 WHERE Id_TmpComp = %1 AND "
                             "Id_Articulo = 9942")
                  .arg(tmp));
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, NroRenglon, Id_Articulo, "
                        "CodigoArticulo, Descripcion, Cantidad, CantTotal, Piezas, Id_TasaIva, PorcGravadoIVA, "
                        "ImportePantallaunitario, ImportePantallaunitarioSD, CotizacionDivisa, DivisaArticulo, "
                        "AfectaStock, TipoArticulo, Estado) VALUES "
                        "(%1, 1, 3, 9943, 'ESM-4', 'Esmalte sintetico negro 4 L', 3, 3, 1, 5, 100, 1200, 1200, 1, "
                        "'P', 1, 1, 20), "
                        "(%1, 1, 4, 9944, 'KIT-PIN', 'Kit pintor: latex 20 L y dos rodillos', 1, 1, 1, 5, 100, 2000, "
                        "2000, 1, 'P', 1, 8, 20), "
                        "(%1, 1, 5, NULL, NULL, NULL, 1, 1, 1, 5, 100, 0, 0, 1, 'P', 0, 0, 20)")
             .arg(tmp));
    TEstadoFacturador est;
    EstadoDesdeEmpresaActiva(est);
    RecalcularComprobanteTmp(e.ed->IdCompTmp(), est, true);
    CargarComprobanteTmp(e.ed->IdCompTmp(), e.f);
}

class GuardadoEdicion : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("guardaedic"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql"),
                                           QStringLiteral("tests/invoicing/seeds/edicion-comprobante.sql")}));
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
        pasos.Pantalla.Avisar = [this](const TMensajePantalla& m) { dichos << m.Texto; };
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
    }

    // Everything the save may change of a voucher, as text.
    static QString Foto(qint32 id)
    {
        const QString i = QString::number(id);
        return Filas(QStringLiteral("SELECT Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha, Estado, "
                                    "Total, Saldo, Id_Usuario, Id_Empresa, AfectoStock, IFNULL(Concepto, '') FROM "
                                    "Comprobantes WHERE Id_Comprobante = %1")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_Venta, CodigoArticulo, Cantidad + 0, Estado FROM ComprobantesDetalles "
                                    "WHERE Id_Comprobante = %1 ORDER BY Id_Venta")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_TasaIVA, BaseImp + 0, ImporteIVA + 0, Estado FROM ComprobantesTasasIVA "
                                    "WHERE Id_Comprobante = %1 ORDER BY 1, 4")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_OtroTributo, BaseImp + 0, Importe + 0, Estado FROM "
                                    "ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1 ORDER BY 1")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT TotalFinal + 0, NetoGravado + 0, Estado, IFNULL(Nota, '') FROM "
                                    "ComprobantesCalc WHERE Id_Comp = %1")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_CompDetalleCalc, Id_Articulo, Cantidad + 0, Estado FROM "
                                    "CompDetallesCalc WHERE Id_Comp = %1 ORDER BY 1")
                         .arg(i)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_Articulo, SUM(Stock) + 0 FROM Stock WHERE Id_Comprobante = %1 "
                                    "GROUP BY Id_Articulo ORDER BY 1")
                         .arg(i));
    }

    static inline QString* schema = nullptr;
    TPasosGuardadoEdicion pasos;
    QStringList dichos;
};

const QList<LineaSemilla> kLineas = {{9941, "LAT-20", "Latex interior blanco 20 L", 4, 1000},
                                     {9942, "ROD-22", "Rodillo antigota 22 cm", 2, 500}};

} // namespace

TEST_F(GuardadoEdicion, AnEditKeepsTheVoucherAndReplacesItsRows)
{
    struct Caso {
        const char* nombre;
        quint8 tipo;
        int kind;
        bool mueveStock;
        bool agrupado;
        // Stock of the voucher per article after the edit.
        const char* stock;
    } casos[] = {
        // An order moves no stock before or after.
        {"order, rollers grouped away", 6, TFNPedidoArticulos, false, true, ""},
        // A delivery note moved 4 latex and 2 rollers; now 6 latex and one
        // more from the kit, no roller but the kit's two, 3 enamels.
        {"delivery note, rollers deleted", 25, TFRemitoArticulos, true, false, "9941|-7; 9942|-2; 9943|-3"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray numero = QByteArray::number(4600 + ++n).rightJustified(8, '0');
        const qint32 id = Sembrar(c.tipo, numero.constData(), 8, c.mueveStock, kLineas);
        ASSERT_GT(id, 0);
        const QString i = QString::number(id);
        const QString numeradores = Filas(QStringLiteral("SELECT * FROM NumeradoresComprobantes ORDER BY 1, 2"));
        const qint64 ctacte = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM CCEmpre"));
        Edicion e = Abrir(id, c.kind);
        Cambiar(e, c.agrupado);
        const double total = e.f.Cab.TotalFinal;
        ASSERT_GT(total, 0);
        SetUsuarioActivoById(3);

        ASSERT_EQ(GuardarComprobante(*e.ed, pasos), TFinGuardadoEdicion::Guardado);
        SetUsuarioActivoById(1);
        EXPECT_TRUE(dichos.isEmpty()) << dichos.join(QLatin1Char('|')).toStdString();

        // Same identity, the new total, the last user.
        EXPECT_EQ(Filas(QStringLiteral("SELECT TipoComprobante, NroPtoVta, NroComprobante, DATE(Fecha), Estado, "
                                       "CAST(Total AS DECIMAL(15,2)), Id_Usuario FROM Comprobantes WHERE "
                                       "Id_Comprobante = %1")
                            .arg(i)),
                  QStringLiteral("%1|0002|%2|2026-12-10|8|%3|3")
                      .arg(int(c.tipo))
                      .arg(QLatin1String(numero))
                      .arg(QString::number(total, 'f', 2)));
        // The old lines deleted beside the new ones; the empty line gone;
        // the kit's component lines end deleted too.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, Cantidad + 0 FROM ComprobantesDetalles WHERE "
                                       "Id_Comprobante = %1 AND NOT(Estado = 22) ORDER BY NroDeRenglon")
                            .arg(i)),
                  QStringLiteral("LAT-20|6; ESM-4|3; KIT-PIN|1"));
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles WHERE Id_Comprobante = %1 "
                                               "AND Estado = 22")
                                    .arg(i)),
                  4);
        // VAT rows: the old one deleted, the new one adding up to the total.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, CAST(BaseImp + ImporteIVA AS DECIMAL(15,2)) = "
                                       "CAST(%2 AS DECIMAL(15,2)) FROM ComprobantesTasasIVA WHERE "
                                       "Id_Comprobante = %1 ORDER BY Estado DESC")
                            .arg(i, QString::number(total, 'f', 2))),
                  QStringLiteral("22|0; 20|1"));
        // The calculated copy: the header's new total, the rollers' line
        // deleted whether grouped away or deleted, the new lines added.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(TotalFinal AS DECIMAL(15,2)), Estado FROM ComprobantesCalc WHERE "
                                       "Id_Comp = %1")
                            .arg(i)),
                  QStringLiteral("%1|98").arg(QString::number(total, 'f', 2)));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, Cantidad + 0, Estado = 22 FROM CompDetallesCalc WHERE "
                                       "Id_Comp = %1 ORDER BY NroRenglon")
                            .arg(i)),
                  QStringLiteral("9941|6|0; 9942|2|1; 9943|3|0; 9944|1|0"));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, SUM(Stock) + 0 FROM Stock WHERE Id_Comprobante = %1 "
                                       "GROUP BY Id_Articulo ORDER BY 1")
                            .arg(i)),
                  QLatin1String(c.stock));
        // No number, payment or current account moved.
        EXPECT_EQ(Filas(QStringLiteral("SELECT * FROM NumeradoresComprobantes ORDER BY 1, 2")), numeradores);
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM CCEmpre")), ctacte);
        EliminaTMPS(*e.ed, e.f);
    }
}

TEST_F(GuardadoEdicion, AVoucherGoneOrAnnulledOrACancelledNoteWritesNothing)
{
    struct Caso {
        const char* nombre;
        QString antes; // what happens to the voucher before the save
        bool nota;     // the note question's answer
        TFinGuardadoEdicion fin;
        QString dicho;
    } casos[] = {
        {"annulled by another workstation",
         QStringLiteral("UPDATE Comprobantes SET Estado = 3 WHERE "
                        "Id_Comprobante = %1"),
         true, TFinGuardadoEdicion::DadoDeBaja, kCompEdicionDadoDeBaja},
        {"deleted", QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = %1"), true,
         TFinGuardadoEdicion::DadoDeBaja, kCompEdicionDadoDeBaja},
        {"gone", QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante = %1"), true,
         TFinGuardadoEdicion::NoExiste, kCompEdicionNoExiste},
        {"note cancelled", QString(), false, TFinGuardadoEdicion::NotaCancelada, QString()},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dichos.clear();
        const QByteArray numero = QByteArray::number(4700 + ++n).rightJustified(8, '0');
        const qint32 id = Sembrar(22, numero.constData(), 5, false, kLineas);
        Edicion e = Abrir(id, TFPresupuestoArticulos);
        Cambiar(e, false);
        if (!c.antes.isEmpty())
            Exec(c.antes.arg(id));
        const QString antes = Foto(id);
        const QString trabajo = Filas(QStringLiteral("SELECT Id_TmpCompDet, Cantidad + 0, Estado FROM "
                                                     "Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
                                                     "Id_Articulo IS NOT NULL ORDER BY 1")
                                          .arg(e.ed->IdCompTmp()));
        int notas = 0;
        pasos.Notas = [&] {
            ++notas;
            return c.nota;
        };
        EXPECT_EQ(GuardarComprobante(*e.ed, pasos), c.fin);
        EXPECT_EQ(Foto(id), antes);
        EXPECT_EQ(dichos, c.dicho.isEmpty() ? QStringList{} : QStringList{c.dicho});
        // Nothing is asked about a voucher that cannot be saved.
        EXPECT_EQ(notas, c.fin == TFinGuardadoEdicion::NotaCancelada ? 1 : 0);
        // The user's changes stay in the work rows.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_TmpCompDet, Cantidad + 0, Estado FROM Tmp_ComprobanteDetalle "
                                       "WHERE Id_TmpComp = %1 AND Id_Articulo IS NOT NULL ORDER BY 1")
                            .arg(e.ed->IdCompTmp())),
                  trabajo);
        EliminaTMPS(*e.ed, e.f);
    }
    pasos.Notas = nullptr;
}

TEST_F(GuardadoEdicion, AFailureAtEachStatementLeavesTheVoucherAsItWas)
{
    // The statements of one save, on a twin voucher.
    const qint32 gemelo = Sembrar(25, "00004801", 8, true, kLineas);
    QList<TSentenciaVista> sentencias;
    {
        Edicion e = Abrir(gemelo, TFRemitoArticulos);
        Cambiar(e, true);
        RegistrarSentencias();
        ASSERT_EQ(GuardarComprobante(*e.ed, pasos), TFinGuardadoEdicion::Guardado);
        sentencias = SentenciasRegistradas();
        QuitarFallasInyectadas();
        EliminaTMPS(*e.ed, e.f);
    }
    ASSERT_GT(sentencias.size(), 10);

    const qint32 id = Sembrar(25, "00004802", 8, true, kLineas);
    // The note carries a municipal levy of 1 % on its 5,000.00 before VAT
    // (in its total), so that the save's marking of the other taxes has a
    // row to change.
    Exec(QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, "
                        "Id_Comprobante, Id_Empresa, Fecha, Id_Tributo, Concepto, Porc, BaseImp, Importe, Estado) "
                        "VALUES (1, 1, 2, %1, 2, '2026-12-10', 99, 'Tasa municipal', 1, 5000, 50, 20)")
             .arg(id));
    Exec(QStringLiteral("UPDATE Comprobantes SET Total = Total + 50 WHERE Id_Comprobante = %1").arg(id));
    Edicion e = Abrir(id, TFRemitoArticulos);
    Cambiar(e, true);
    const QString antes = Foto(id);
    ASSERT_TRUE(antes.contains(QStringLiteral("|5000|50|20"))) << qPrintable(antes);
    QMap<QPair<QString, QString>, int> vistas;
    int fallidas = 0;
    for (const TSentenciaVista& s : sentencias) {
        const int enesima = ++vistas[qMakePair(s.verbo, s.tabla)];
        // The transaction's own statements are not the save's.
        if (QStringList{QStringLiteral("START"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                        QStringLiteral("SET"), QStringLiteral("LOCK"), QStringLiteral("UNLOCK")}
                .contains(s.verbo, Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(
            (s.verbo + QLatin1Char(' ') + s.tabla + QLatin1Char(' ') + QString::number(enesima)).toStdString());
        InyectarFalla(s.verbo, s.tabla, enesima);
        EXPECT_THROW(GuardarComprobante(*e.ed, pasos), DbError);
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        EXPECT_EQ(Foto(id), antes);
        ++fallidas;
    }
    EXPECT_GT(fallidas, 10);
    // Then it saves, and the levy is marked deleted with the old rows.
    EXPECT_EQ(GuardarComprobante(*e.ed, pasos), TFinGuardadoEdicion::Guardado);
    const QString despues = Foto(id);
    EXPECT_NE(despues, antes);
    EXPECT_TRUE(despues.contains(QStringLiteral("|5000|50|22"))) << qPrintable(despues);
    EliminaTMPS(*e.ed, e.f);
}
