// Loading base vouchers into the editor's work rows, on the real server: the
// base vouchers (a quote, an order with a mixed collection, a delivery note
// with a lot and vehicles, an invoice in dollars) are made by the editor's
// own generation from work rows; then processed, copied and edited into
// another editor, with the chain numbers, quantity and stock rules, the
// form's line capacity, the currency factor, a forced failure of the line
// insert, the currency conversion and the quantity-discount directive.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactTmpDatos.h"
#include "printing/ComprobantesImpGral.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Checks ProcesarComprobanteBase, CopiarComprobanteBase and EditarComprobanteBase by what they
// leave in the work tables and in the editor's fields. CrearBase writes work rows by hand, runs
// the totals and the generation over them and returns a saved voucher; the fixture's Editor then
// opens a second work voucher, into which that base is loaded. A test that needs a special base
// alters its calculated copies or its vehicles between the two steps. Results are compared as text
// through Filas, Lineas, Cadena and Foto.
constexpr double kDolar = 1234.5678;

// Filled by hand, not read from the database. The id, name and CUIT repeat what CrearBase writes
// in the header of the work voucher, so a change here has to be made there too.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    return e;
}

void Exec(const QString& sql) { Conexion().exec(sql); }

// Rows of a query, columns joined by "|", rows by "; ".
QString Filas(const QString& sql)
{
    QSqlQuery q = Conexion().query(sql);
    QStringList filas;
    while (q.next()) {
        QStringList c;
        // A NULL turns into an empty text, and a query without rows gives an empty text as a
        // whole. Where a NULL needs a mark of its own the query supplies it with IFNULL, as for
        // the "-" of a text line.
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        filas << c.join(QLatin1Char('|'));
    }
    return filas.join(QStringLiteral("; "));
}

// A line of a base voucher: its article (0: a text line), quantity, unit
// price without VAT, what is still pending, whether it moved stock, and its
// article kind.
struct Linea {
    // CrearBase writes 0 as NULL, and does the same with a null codigo.
    qint32 art;
    const char* codigo;
    const char* descripcion;
    double cantidad;
    // Goes into both ImportePantallaunitario and ImportePantallaunitarioSD, so the two start equal
    // in a base.
    double precio;
    // Kept apart from cantidad so that a line can be already delivered: quantity 5 with 0 pending
    // is such a line in the quote.
    double pendiente;
    bool afectaStock;
    // Last and with a default, so a line of kind 1 can leave it out of its braces.
    int tipoArticulo = 1;
};

struct Base {
    quint8 tipo;
    quint16 ptoVta;
    const char* nroPtoVta;
    const char* numero;
    char divisa;
    QList<Linea> lineas;
};

// A voucher generated from the work rows of an editor of its own: the header
// and lines, the totals worked out by the totals engine, the pending
// quantities, whatever `antes` adds to the work rows, then the voucher, its
// lines and its calculated copies. The editor's work rows stay (another
// workstation's, for the tests).
TRComprobante CrearBase(const Base& b, const std::function<void(qint64)>& antes = {})
{
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    const QString divisa = QString(QChar::fromLatin1(b.divisa));
    // The texts for %3, %4 and %5 go in one arg call, which replaces them together; chained calls
    // would also look for markers inside a text already put in. A voucher in dollars carries
    // kDolar with its four decimals, and one in pesos a rate of 1.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = %1, Id_PtoVta = %2, NroPtoVta = '%3', Numero = '%4', "
                        "Id_Empresa = 2, CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', "
                        "CUIT = '30711234566', CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = '%5', "
                        "CotizacionDivisaComprobante = %6, Fecha_y_Hora = '2026-12-10 10:30:00', "
                        "CONCEPTO = 'OBRA CALLE 9 N 1450', PorcRecargo = 0 WHERE Id_TmpComp = %7")
             .arg(b.tipo)
             .arg(b.ptoVta)
             .arg(QLatin1String(b.nroPtoVta), QLatin1String(b.numero), divisa)
             .arg(b.divisa == 'D' ? RealMySqlStr(4, kDolar) : QStringLiteral("1"))
             .arg(id));
    int renglon = 0;
    for (const Linea& l : b.lineas) {
        ++renglon;
        // StrMySqlStr brings the quotes of the code, so that a text line can have a bare NULL in
        // the same place. Tax rate 5 with 100 % taxed is what makes the totals expected by the
        // tests 1.21 times the net.
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Descripcion, Cantidad, Piezas, Id_TasaIva, PorcGravadoIVA, ImportePantallaunitario, "
                            "ImportePantallaunitarioSD, CotizacionDivisa, DivisaArticulo, AfectaStock, TipoArticulo, "
                            "Estado) VALUES (%1, %2, %3, %4, '%5', %6, 1, 5, 100, %7, %7, 1, '%8', %9, %10, 20)")
                 .arg(id)
                 .arg(renglon)
                 .arg(l.art == 0 ? QStringLiteral("NULL") : QString::number(l.art),
                      l.codigo ? StrMySqlStr(QLatin1String(l.codigo)) : QStringLiteral("NULL"),
                      QLatin1String(l.descripcion), RealMySqlStr(4, l.cantidad), RealMySqlStr(4, l.precio), divisa)
                 .arg(l.afectaStock ? 1 : 0)
                 .arg(l.tipoArticulo));
    }
    TEstadoFacturador e;
    EstadoDesdeEmpresaActiva(e);
    // The totals must be in the work rows before the generation starts, since AsignaTMPComprobante
    // takes the voucher from those rows.
    RecalcularComprobanteTmp(id, e, true);
    renglon = 0;
    // Pendiente is written after the totals, so the value that reaches the saved copy is that of
    // the Linea whatever the recalculation leaves there. renglon starts again from 0 to give the
    // same line numbers as the insert.
    for (const Linea& l : b.lineas)
        Exec(
            QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Pendiente = %1 WHERE Id_TmpComp = %2 AND NroRenglon = %3")
                .arg(RealMySqlStr(4, l.pendiente))
                .arg(id)
                .arg(++renglon));
    // Called once the lines exist, because LotesDelRemito looks up their ids, and before the
    // generation, so that what it adds is saved with them.
    if (antes)
        antes(id);

    TRComprobante c;
    // The order matters: AsignaTMPComprobante fills c from the work rows, InsertRegComprobante
    // stores it, and the lines and calculated copies are then written for that voucher. The checks
    // are EXPECT, as ASSERT cannot be used in a function that returns a value.
    DepurarDetTMP(ed);
    InicRegsCompTasaIvaTMP(ed);
    EXPECT_TRUE(AsignaTMPComprobante(ed, c));
    AsignaPtoVta_Nro_Fechas_ATmp(ed, c);
    EXPECT_TRUE(InsertRegComprobante(c));
    GrabarDetallesComprobante(ed, c);
    Insert_TablasTMP2TablasCalculadas(ed, c);
    EXPECT_GT(c.IdComprobante, 0);
    return c;
}

// Quote 0002-00000101: two pending articles, one already delivered, a text
// line (nothing pending) and a line of article kind 7.
Base Presupuesto()
{
    // A full processing brings three of these five lines: PIN-LAT20, AMO-115 and the text line,
    // which its 0 pending does not leave out. The test of the form's capacity counts on that
    // three, so a line added here changes its numbers.
    return {22,
            2,
            "0002",
            "00000101",
            'P',
            {{101, "PIN-LAT20", "LATEX INTERIOR 20 L", 4, 1000, 4, false},
             {102, "AMO-115", "AMOLADORA ANGULAR", 2, 500, 2, false},
             {103, "LUB-WD40", "LUBRICANTE EN AEROSOL", 5, 100, 0, false},
             {0, nullptr, "FLETE A OBRA", 1, 0, 0, false},
             {105, "DIS-4P", "DISCO DE CORTE", 3, 20, 3, false, 7}}};
}

// Order 0002-00000202, paid in two parts (and a part of 0 written by hand).
Base Pedido()
{
    // The parts are not in this data: they come from CobroMixtoDelPedido, passed to CrearBase as
    // its hook. A test that calls CrearBase without it gets an order with no mixed collection.
    return {6,
            2,
            "0002",
            "00000202",
            'P',
            {{101, "PIN-LAT20", "LATEX INTERIOR 20 L", 3, 1000, 3, false},
             {102, "AMO-115", "AMOLADORA ANGULAR", 1, 500, 1, false}}};
}

// Delivery note 0003-00000045: both lines moved stock; the first carries a
// lot, the second a vehicle (and one that was removed).
Base Remito()
{
    // Both lines have moved stock, so what is processed from this note must come out with
    // AfectaStock 0, or the same goods would leave twice.
    return {25,
            3,
            "0003",
            "00000045",
            'P',
            {{101, "PIN-LAT20", "LATEX INTERIOR 20 L", 2, 1000, 2, true},
             {102, "AMO-115", "AMOLADORA ANGULAR", 1, 500, 1, true}}};
}

// Invoice A 0002-00007001 in dollars.
Base FacturaDolares()
{
    // The one base in another currency than the peso; its 'D' makes CrearBase give it kDolar as
    // its rate.
    return {12,
            2,
            "0002",
            "00007001",
            'D',
            {{101, "PIN-LAT20", "LATEX INTERIOR 20 L", 2, 10, 2, true},
             {102, "AMO-115", "AMOLADORA ANGULAR", 1, 7.25, 1, true}}};
}

void LotesDelRemito(qint64 id)
{
    Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote, Lote, "
                        "FVtoLote) SELECT Id_TmpComp, Id_TmpCompDet, Id_Articulo, 7, 'L-2026-07', '2027-07-31' "
                        "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND NroRenglon = 1")
             .arg(id));
}

// A hook for CrearBase. Both parts have an amount, and the one of 0 is added by the test straight
// into CompCalcCobroMixto, so a processing is expected to bring 2.
void CobroMixtoDelPedido(qint64 id)
{
    Exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp, Id_Entidad, TipoMovCaja, Importe, Estado) VALUES "
                        "(%1, 1, 1, 1500, 20), (%1, 1, 3, 2130, 20)")
             .arg(id));
}

// Each test gets a new company, so it may change settings and saved vouchers without restoring
// them for the next. What lives in memory, such as the current form and the injected failures, is
// not covered by that and is reset by hand.
class ComprobanteBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("compbase"), true,
                              {QStringLiteral("tests/invoicing/seeds/articulos-directivas.sql"),
                               QStringLiteral("tests/invoicing/seeds/comprobante-base.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // 0 means that no form is chosen and puts no limit on the lines. A number kept from an
        // earlier test would cut the loads of this one.
        FormularioEnCurso().CantRenglones = 0;
    }
    void TearDown() override
    {
        // Comes first, so that a failure still armed after an ASSERT has ended the test cannot hit
        // the statements below or those of the next test.
        QuitarFallasInyectadas();
        FormularioEnCurso().CantRenglones = 0;
        // Checked before the module is released, because MySQL drops a session's table locks when
        // the session ends and a lock left behind would no longer show.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }

    // A sales editor (or one of the kind) making a voucher of the type at
    // point of sale 2, in pesos.
    static std::unique_ptr<TEditorFacturador> Editor(int kind = TFFactArticulos, quint8 tipo = 12)
    {
        auto ed = std::make_unique<TEditorFacturador>(kind);
        ed->Emp = Cliente();
        ed->DivisaAlFact = 'P';
        ed->InsertNuevoTMP();
        // The peso is written in the row as well as in DivisaAlFact above. A test that changes the
        // field afterwards leaves the row in pesos.
        Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = %1, Id_PtoVta = 2, DivisaComprobante = 'P', "
                            "CotizacionDivisaComprobante = 1 WHERE Id_TmpComp = %2")
                 .arg(tipo)
                 .arg(ed->IdCompTmp()));
        return ed;
    }

    // Everything the work id holds, but the heartbeat's stamp.
    static QString Foto(qint64 id)
    {
        // The header's columns are listed by name to leave one out, while the other tables go in
        // whole, so a change in any of their columns shows. These are queries too, so a test that
        // records statements must read its log before calling this.
        QStringList cab = ColumnasDeTabla(QStringLiteral("Tmp_Comprobante"));
        cab.removeAll(QStringLiteral("ChkValidate"));
        const QString w = QStringLiteral(" WHERE Id_TmpComp = %1").arg(id);
        return QStringList{Filas(QStringLiteral("SELECT %1 FROM Tmp_Comprobante").arg(cab.join(QLatin1Char(','))) + w),
                           Filas(QStringLiteral("SELECT * FROM Tmp_ComprobanteDetalle") + w +
                                 QStringLiteral(" ORDER BY Id_TmpCompDet")),
                           Filas(QStringLiteral("SELECT * FROM TMP_CompDetalleLotes") + w),
                           Filas(QStringLiteral("SELECT * FROM TMP_CompDetalleVehiculos") + w),
                           Filas(QStringLiteral("SELECT * FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(id))}
            .join(QStringLiteral(" // "));
    }

    // The work lines as the tests read them: code ("-" for a text line),
    // quantity, pending, stock, may exceed, state, from the base, lot and
    // vehicle marks.
    static QString Lineas(const TEditorFacturador& ed)
    {
        // For example, PIN-LAT20|4|4|1|1|20|57|| is 4 units with 4 pending that move stock and may
        // be exceeded, in state 20, from base 57, with neither lot nor vehicle. A lot or a vehicle
        // puts Ok in its place at the end.
        return Filas(QStringLiteral("SELECT IFNULL(CodigoArticulo, '-'), Cantidad, Pendiente, AfectaStock, "
                                    "PuedeSuperarCantidad, Estado, IFNULL(Id_ComprobanteOri, 0), "
                                    "IFNULL(TieneLote, ''), IFNULL(TieneVehiculo, '') "
                                    "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 ORDER BY NroRenglon")
                         .arg(ed.IdCompTmp()));
    }
    static QString Cadena(const TEditorFacturador& ed)
    {
        // The position tells which number was filled: an order goes in the first place, a delivery
        // note in the second and a quote in the third, with the state at the end. So
        // ||0002-00000101|||98 has the quote's number alone.
        return Filas(QStringLiteral("SELECT IFNULL(NroPedido, ''), IFNULL(NroRemito, ''), IFNULL(NroPresup, ''), "
                                    "IFNULL(NroOCompra, ''), IFNULL(NroOTrabajo, ''), Estado FROM Tmp_Comprobante "
                                    "WHERE Id_TmpComp = %1")
                         .arg(ed.IdCompTmp()));
    }

    QString schema;
};

} // namespace

TEST_F(ComprobanteBase, ProcesarTraeLosRenglonesPendientesConLasReglasDeLaCadena)
{
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1 WHERE Id_Sucursal = 1"));
    // Called after the UPDATE to put the setting in force, and before the order is made and
    // processed, as both steps depend on the mixed collection being in use.
    SetIdSucursalActiva(1);
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    const TRComprobante pedido = CrearBase(Pedido(), CobroMixtoDelPedido);
    // A part of 0 in the order's calculated copy is not brought.
    Exec(QStringLiteral("INSERT INTO CompCalcCobroMixto (Id_Comp, Id_Entidad, TipoMovCaja, Importe, Estado) "
                        "VALUES (%1, 1, 2, 0, 20)")
             .arg(pedido.IdComprobante));
    const TRComprobante remito = CrearBase(Remito(), LotesDelRemito);
    // The list of lines to process is made of Id_CompDetalle, not of Id_CompDetalleCalc; the
    // calculated copy has both columns, and they are easy to confuse.
    const qint64 amoladora = Valor<qint64>(
        QStringLiteral("SELECT Id_CompDetalle FROM CompDetallesCalc WHERE Id_Comp = %1 AND CodigoArticulo = 'AMO-115'")
            .arg(presupuesto.IdComprobante));
    // Vehicles are tied to the saved line, so they are added once the note exists, unlike the lot,
    // which goes in through the work rows. Vehicle 31 is live with state 20 and vehicle 32 is
    // removed with state 22. Both are on the same line, so bringing the removed one would add a
    // row.
    Exec(QStringLiteral("INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, Id_CompDetalle, Estado) "
                        "SELECT 31, Id_Comp, Id_CompDetalle, 20 FROM CompDetallesCalc WHERE Id_Comp = %1 AND "
                        "CodigoArticulo = 'AMO-115' UNION ALL SELECT 32, Id_Comp, Id_CompDetalle, 22 FROM "
                        "CompDetallesCalc WHERE Id_Comp = %1 AND CodigoArticulo = 'AMO-115'")
             .arg(remito.IdComprobante));
    const QString p = QString::number(presupuesto.IdComprobante);
    const QString r = QString::number(remito.IdComprobante);
    const QString o = QString::number(pedido.IdComprobante);

    struct Caso {
        const char* nombre;
        TRComprobante base;
        QString ids;
        QString lineas;
        QString cadena;
        int cobroMixto;
        int recargo = 0;
    };
    const Caso casos[] = {
        // Every pending line, the text line even at 0 pending; neither the
        // delivered article nor the kind-7 line. A quote's lines move stock
        // now.
        {"presupuesto entero", presupuesto, QString(),
         QStringLiteral("PIN-LAT20|4|4|1|1|20|%1||; AMO-115|2|2|1|1|20|%1||; -|0|0|0|1|20|%1||").arg(p),
         QStringLiteral("||0002-00000101|||98"), 0},
        {"presupuesto con lista", presupuesto, QString::number(amoladora),
         QStringLiteral("AMO-115|2|2|1|1|20|%1||").arg(p), QStringLiteral("||0002-00000101|||98"), 0},
        // A delivery note already moved stock; its lot and its live vehicle
        // come along.
        {"remito", remito, QString(), QStringLiteral("PIN-LAT20|2|2|0|0|20|%1|Ok|; AMO-115|1|1|0|0|20|%1||Ok").arg(r),
         QStringLiteral("|0003-00000045||||98"), 0},
        {"pedido con cobro mixto", pedido, QString(),
         QStringLiteral("PIN-LAT20|3|3|1|0|20|%1||; AMO-115|1|1|1|0|20|%1||").arg(o),
         QStringLiteral("0002-00000202|||||98"), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto ed = Editor();
        // Both are on in each case, so whether lots and vehicles come depends on what the base has
        // and not on the editor.
        ed->ActUsaVehiculos = true;
        ed->ActArticulosUsaLotesSerie = true;
        ASSERT_TRUE(ProcesarComprobanteBase(*ed, c.base, c.ids));
        // A successful processing leaves the link in the editor: this flag and the id of the base.
        // While the flag is set, GetDescuentoXDirectiva gives no quantity discount.
        EXPECT_TRUE(ed->ProcesandoComprobanteBase);
        EXPECT_EQ(ed->IdCompOri, c.base.IdComprobante);
        EXPECT_FALSE(ed->YaAplicoRecargo);
        EXPECT_EQ(Lineas(*ed), c.lineas);
        EXPECT_EQ(Cadena(*ed), c.cadena);
        EXPECT_EQ(
            Valor<qint64>(
                QStringLiteral("SELECT COUNT(*) FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(ed->IdCompTmp())),
            c.cobroMixto);
    }

    // The delivery note's lot and vehicle sit on the lines made from theirs.
    auto ed = Editor();
    ed->ActUsaVehiculos = true;
    ed->ActArticulosUsaLotesSerie = true;
    ASSERT_TRUE(ProcesarComprobanteBase(*ed, remito, QString()));
    const QString id = QString::number(ed->IdCompTmp());
    // The join goes through Id_TmpCompDet within the new work voucher, so a lot that kept the line
    // id of the base's own work rows would give no row here.
    EXPECT_EQ(Filas(QStringLiteral("SELECT D.CodigoArticulo, L.Lote, L.FVtoLote FROM TMP_CompDetalleLotes AS L JOIN "
                                   "Tmp_ComprobanteDetalle AS D ON D.Id_TmpCompDet = L.Id_TmpCompDet "
                                   "WHERE L.Id_TmpComp = %1 AND D.Id_TmpComp = %1")
                        .arg(id)),
              QStringLiteral("PIN-LAT20|L-2026-07|2027-07-31"));
    // Article 102 has to come from the line, since the row in VehiculosComprobantes was inserted
    // without an article.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT D.CodigoArticulo, V.Id_Vehiculo, V.Id_Articulo FROM TMP_CompDetalleVehiculos "
                             "AS V JOIN Tmp_ComprobanteDetalle AS D ON D.Id_TmpCompDet = V.Id_TmpCompDet "
                             "WHERE V.Id_TmpComp = %1 AND D.Id_TmpComp = %1")
                  .arg(id)),
        QStringLiteral("AMO-115|31|102"));
    // The lines were recalculated for what they bring: 2 × 1000 + 1 × 500
    // plus VAT.
    EXPECT_NEAR(Valor<double>(QStringLiteral("SELECT TotalFinal FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)),
                2500 * 1.21, 1e-6);

    // A second processing replaces the first's lines, lots and vehicles; the
    // editor remembers the last base.
    ASSERT_TRUE(ProcesarComprobanteBase(*ed, pedido, QString()));
    EXPECT_EQ(ed->IdCompOri, pedido.IdComprobante);
    EXPECT_EQ(Lineas(*ed), QStringLiteral("PIN-LAT20|3|3|1|0|20|%1||; AMO-115|1|1|1|0|20|%1||").arg(o));
    // The order has neither lots nor vehicles, so a row found here would belong to lines of the
    // delivery note that are no longer there.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT (SELECT COUNT(*) FROM TMP_CompDetalleLotes WHERE Id_TmpComp = %1) + "
                                           "(SELECT COUNT(*) FROM TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1)")
                                .arg(id)),
              0);
    // The base vouchers were only read.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, Pendiente FROM CompDetallesCalc WHERE Id_Comp = %1 "
                                   "ORDER BY NroRenglon")
                        .arg(r)),
              QStringLiteral("PIN-LAT20|2; AMO-115|1"));
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0 WHERE Id_Sucursal = 1"));
}

TEST_F(ComprobanteBase, LaReglaDeCantidadYElRecargoSiguenALaBase)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    const TRComprobante pedido = CrearBase(Pedido());
    const TRComprobante factura = CrearBase(FacturaDolares());
    // Changed in the calculated copy once the quote is saved, as that is where the load finds the
    // surcharge. The 10 % there must set YaAplicoRecargo, so that it is not charged again.
    Exec(QStringLiteral("UPDATE ComprobantesCalc SET PorcRecargo = 10 WHERE Id_Comp = %1")
             .arg(presupuesto.IdComprobante));
    struct Caso {
        const char* nombre;
        TRComprobante base;
        int kind;
        quint8 tipo;
        bool bajaStockSoloConRemito;
        QString puedeSuperar;
        bool recargo;
    };
    // Three things decide whether a quantity may be exceeded: the base, the voucher being made and
    // BajaStockSoloConRemito. A quote allows it and an order does not. An invoice allows it in
    // these cases except towards a delivery note while stock goes out by delivery note alone,
    // where the invoiced quantity is the limit.
    const Caso casos[] = {
        {"presupuesto con recargo a factura", presupuesto, TFFactArticulos, 12, false, QStringLiteral("1"), true},
        {"pedido a factura", pedido, TFFactArticulos, 12, false, QStringLiteral("0"), false},
        {"factura a remito", factura, TFRemitoArticulos, 25, false, QStringLiteral("1"), false},
        {"factura a remito, stock sólo por remito", factura, TFRemitoArticulos, 25, true, QStringLiteral("0"), false},
        {"factura a factura, stock sólo por remito", factura, TFFactArticulos, 12, true, QStringLiteral("1"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto ed = Editor(c.kind, c.tipo);
        ed->BajaStockSoloConRemito = c.bajaStockSoloConRemito;
        ASSERT_TRUE(ProcesarComprobanteBase(*ed, c.base, QString()));
        // DISTINCT gives a single value when the lines follow the same rule; lines that differed
        // would give two, as in "0; 1", and fail.
        EXPECT_EQ(Filas(QStringLiteral("SELECT DISTINCT PuedeSuperarCantidad FROM Tmp_ComprobanteDetalle "
                                       "WHERE Id_TmpComp = %1")
                            .arg(ed->IdCompTmp())),
                  c.puedeSuperar);
        EXPECT_EQ(ed->YaAplicoRecargo, c.recargo);
    }
}

TEST_F(ComprobanteBase, LaCopiaTraeLosVehiculosSoloAUnaNotaDeCreditoDeUnaFactura)
{
    const TRComprobante factura = CrearBase(FacturaDolares());
    // Vehicle 41 is live on AMO-115. The next one, 42, is removed and sits on the other line, so
    // copying removed vehicles would show as a second row.
    Exec(QStringLiteral("INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, Id_CompDetalle, Estado) "
                        "SELECT 41, Id_Comp, Id_CompDetalle, 20 FROM CompDetallesCalc "
                        "WHERE Id_Comp = %1 AND CodigoArticulo = 'AMO-115'")
             .arg(factura.IdComprobante));
    Exec(QStringLiteral("INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, Id_CompDetalle, Estado) "
                        "SELECT 42, Id_Comp, Id_CompDetalle, 22 FROM CompDetallesCalc "
                        "WHERE Id_Comp = %1 AND CodigoArticulo = 'PIN-LAT20'")
             .arg(factura.IdComprobante));
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        bool usaVehiculos;
        QString vehiculos;
    };
    // The base is an invoice throughout. The first case meets the other two conditions, a credit
    // note and vehicles in use, and each of the next two takes one of them away.
    const Caso casos[] = {
        {"nota de crédito", TFNCreArticulos, 18, true, QStringLiteral("AMO-115|41|Ok")},
        {"otra factura", TFFactArticulos, 12, true, QString()},
        {"sin vehículos en uso", TFNCreArticulos, 18, false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto ed = Editor(c.kind, c.tipo);
        ed->ActUsaVehiculos = c.usaVehiculos;
        ASSERT_TRUE(CopiarComprobanteBase(*ed, factura.IdComprobante));
        EXPECT_EQ(Filas(QStringLiteral("SELECT D.CodigoArticulo, V.Id_Vehiculo, D.TieneVehiculo FROM "
                                       "TMP_CompDetalleVehiculos AS V JOIN Tmp_ComprobanteDetalle AS D ON "
                                       "D.Id_TmpCompDet = V.Id_TmpCompDet WHERE V.Id_TmpComp = %1")
                            .arg(ed->IdCompTmp())),
                  c.vehiculos);
        // Both lines come in each case: the rule on vehicles takes nothing else away from the
        // copy.
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1")
                                    .arg(ed->IdCompTmp())),
                  2);
    }
}

TEST_F(ComprobanteBase, UnEditorDeVentasTraeLoQueCabeEnElFormularioYAvisaLoQueQueda)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    struct Caso {
        const char* nombre;
        int kind;
        quint16 renglones;
        int lineas;
        QStringList avisos;
    };
    // The quote offers three lines. With room for 2, two are brought and the notice counts the
    // third; with room for 3, or with 0, three come and nothing is told. The purchase editor does
    // not look at the form and brings three with room for 2.
    const Caso casos[] = {
        {"formulario de dos renglones",
         TFFactArticulos,
         2,
         2,
         {QStringLiteral("Quedaron 1 renglones pendientes en el comprobante 0002-00000101 sin cargar: el formulario "
                         "del comprobante admite 2 renglones.")}},
        {"formulario que alcanza", TFFactArticulos, 3, 3, {}},
        {"ningún formulario elegido", TFFactArticulos, 0, 3, {}},
        {"editor de compras", TFFCompraArticulos, 2, 3, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Must be set before the load. It is a process-wide object, which TearDown puts back to 0.
        FormularioEnCurso().CantRenglones = c.renglones;
        auto ed = Editor(c.kind, c.kind == TFFCompraArticulos ? 26 : 12);
        QStringList avisos;
        TPreguntasPantalla preguntas;
        // Holds avisos by reference, so the list is declared outside the callback and has to live
        // until the load returns.
        preguntas.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
        ASSERT_TRUE(ProcesarComprobanteBase(*ed, presupuesto, QString(), preguntas));
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1")
                                    .arg(ed->IdCompTmp())),
                  c.lineas);
        EXPECT_EQ(avisos, c.avisos);
    }
}

TEST_F(ComprobanteBase, UnaBaseEnOtraMonedaSeConvierteALaCotizacionDelDia)
{
    const TRComprobante dolares = CrearBase(FacturaDolares());
    const TRComprobante pesos = CrearBase(Presupuesto());
    struct Caso {
        const char* nombre;
        TRComprobante base;
        char divisaAlFact;
        double factor;
        char divisaEq;
    };
    const Caso casos[] = {
        // The rate keeps its four decimals even where quantities show none.
        {"dólares a pesos", dolares, 'P', kDolar, 'D'},
        {"dólares a dólares", dolares, 'D', 1, 0},
        {"pesos a pesos", pesos, 'P', 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto ed = Editor();
        // The work row stays in pesos and just this field changes, so the conversion is decided by
        // DivisaAlFact against the currency of the base.
        ed->DivisaAlFact = c.divisaAlFact;
        ASSERT_TRUE(ProcesarComprobanteBase(*ed, c.base, QString()));
        // The equivalent currency and its rate are filled when a conversion takes place; in the
        // two cases without one both stay at 0.
        EXPECT_EQ(ed->DivisaEq, c.divisaEq);
        EXPECT_NEAR(ed->CotizacionDivisaEq, c.divisaEq ? kDolar : 0, 1e-9);
        // Each line's price and the voucher's total, both from the base's.
        QSqlQuery q = Conexion().query(
            QStringLiteral("SELECT T.ImportePantallaunitarioSD AS Nuevo, B.ImportePantallaunitarioSD AS Base "
                           "FROM Tmp_ComprobanteDetalle AS T JOIN CompDetallesCalc AS B "
                           "ON B.Id_CompDetalleCalc = T.Id_CompDetalleCalcOri WHERE T.Id_TmpComp = %1")
                .arg(ed->IdCompTmp()));
        // Counts the rows, so that a join without results, which would check nothing, fails the
        // test.
        int n = 0;
        while (q.next()) {
            ++n;
            // Id_CompDetalleCalcOri pairs each work line with the calculated line it came from.
            // For AMO-115 the 7.25 dollars must give 7.25 × 1234.5678 = 8950.61655 pesos; a rate
            // cut to two decimals would miss the margin.
            EXPECT_NEAR(q.value(0).toDouble(), q.value(1).toDouble() * c.factor, 1e-6);
        }
        EXPECT_GT(n, 0);
        // The lines share one tax rate, so the total can be worked out from the work lines as
        // their net times 1.21. The margin of 0.011 leaves room for the cent that rounding may
        // move.
        const double totalBase = Valor<double>(
            QStringLiteral("SELECT SUM(Cantidad * ImportePantallaunitarioSD) * 1.21 FROM Tmp_ComprobanteDetalle "
                           "WHERE Id_TmpComp = %1")
                .arg(ed->IdCompTmp()));
        EXPECT_NEAR(
            Valor<double>(
                QStringLiteral("SELECT TotalFinal FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(ed->IdCompTmp())),
            totalBase, 0.011);
    }
}

TEST_F(ComprobanteBase, UnaListaDeRenglonesQueNoEsDeNumerosSeRechazaAntesDeEscribir)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    auto ed = Editor();
    const QString antes = Foto(ed->IdCompTmp());
    // Five texts that are not plain whole numbers separated by commas: two with SQL, one with an
    // empty place, one in hexadecimal and one with a sign.
    for (const QString& lista : {QStringLiteral("1,2) OR (1=1"), QStringLiteral("1;DELETE FROM Tmp_Comprobante"),
                                 QStringLiteral("1,,2"), QStringLiteral("0x1F"), QStringLiteral("-3")}) {
        SCOPED_TRACE(lista.toStdString());
        // Called again in each round because the Foto of the round before makes queries, which
        // would otherwise still be in the log.
        RegistrarSentencias();
        EXPECT_THROW(ProcesarComprobanteBase(*ed, presupuesto, lista), ErrorAlUsuario);
        // Read before the Foto below, whose queries would be recorded as well. An empty log means
        // that the list is refused before the first statement, not just before the first write.
        EXPECT_TRUE(SentenciasRegistradas().isEmpty());
        EXPECT_EQ(Foto(ed->IdCompTmp()), antes);
    }
    // Spaces after a comma are accepted. An empty text is not a list of ids, although
    // ProcesarComprobanteBase takes it to mean every pending line, so emptiness has to be looked
    // at apart from this check.
    EXPECT_TRUE(EsListaIdsDetalle(QStringLiteral("12, 13,14")));
    EXPECT_FALSE(EsListaIdsDetalle(QString()));
}

TEST_F(ComprobanteBase, LaCopiaNoGuardaVinculoYNoTocaOtrosEditores)
{
    const TRComprobante remito = CrearBase(Remito(), LotesDelRemito);
    // Another workstation is editing a voucher of its own.
    auto otro = Editor();
    // Both editors load the same base, so their rows are alike but for the work id. A copy that
    // looked for its rows by the base alone would touch these.
    ASSERT_TRUE(ProcesarComprobanteBase(*otro, remito, QString()));
    // Taken after the other editor's own load, so a later difference has to come from the copy.
    const QString delOtro = Foto(otro->IdCompTmp());

    auto ed = Editor();
    ed->ActArticulosUsaLotesSerie = true;
    ASSERT_TRUE(CopiarComprobanteBase(*ed, remito.IdComprobante));
    const QString id = QString::number(ed->IdCompTmp());
    // A processing of this same note gives state 20, a source line, and 0 for both AfectaStock and
    // PuedeSuperarCantidad. The copy gives state 98, no source line and 1 for both, as it is a new
    // voucher that moves its own stock and has no base to limit it.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, Cantidad, AfectaStock, PuedeSuperarCantidad, Estado, "
                                   "IFNULL(Id_CompDetalleOri, 0), IFNULL(TieneLote, '') FROM Tmp_ComprobanteDetalle "
                                   "WHERE Id_TmpComp = %1 ORDER BY NroRenglon")
                        .arg(id)),
              QStringLiteral("PIN-LAT20|2|1|1|98|0|Ok; AMO-115|1|1|1|98|0|"));
    // The copy keeps the editor's customer and currency, and takes the
    // base's concept; no chain number.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CONCEPTO, DivisaComprobante, IFNULL(NroRemito, ''), Estado FROM "
                                   "Tmp_Comprobante WHERE Id_TmpComp = %1")
                        .arg(id)),
              QStringLiteral("OBRA CALLE 9 N 1450|P||98"));
    // The lot is read through the new line, so it must have taken that line's id.
    EXPECT_EQ(Filas(QStringLiteral("SELECT L.Lote FROM TMP_CompDetalleLotes AS L JOIN Tmp_ComprobanteDetalle AS D "
                                   "ON D.Id_TmpCompDet = L.Id_TmpCompDet WHERE L.Id_TmpComp = %1")
                        .arg(id)),
              QStringLiteral("L-2026-07"));
    EXPECT_EQ(Foto(otro->IdCompTmp()), delOtro);
    // Stays false, unlike after a processing, so the copy does not lose the quantity discount.
    EXPECT_FALSE(ed->ProcesandoComprobanteBase);
}

TEST_F(ComprobanteBase, LaEdicionConservaLasLineasCalculadasYSeGuardaEnSuLugar)
{
    const TRComprobante factura = CrearBase(FacturaDolares());
    const QString f = QString::number(factura.IdComprobante);
    // Read before the edit, to be compared with the ids in the work rows and, after the save, with
    // those in the table again. Equal ids at the end mean that the lines were updated in place,
    // since deleting and inserting them would give new ones.
    const QString calc =
        Filas(QStringLiteral("SELECT Id_CompDetalleCalc FROM CompDetallesCalc WHERE Id_Comp = %1 ORDER BY NroRenglon")
                  .arg(f));
    auto ed = Editor();
    // Set before the load, because the editor is opened on a saved voucher and not on a new one.
    ed->EsEdit = true;
    ASSERT_TRUE(EditarComprobanteBase(*ed, factura.IdComprobante));
    const QString id = QString::number(ed->IdCompTmp());
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_CompDetalleCalc FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                   "ORDER BY NroRenglon")
                        .arg(id)),
              calc);
    // The edit takes the saved voucher's currency and keeps what is pending.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT DivisaComprobante, Estado FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)),
        QStringLiteral("D|98"));
    // State 98 sets the lines of an edit apart from those of a processing, which have 20.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Pendiente, Estado FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                   "ORDER BY NroRenglon")
                        .arg(id)),
              QStringLiteral("2|98; 1|98"));

    // The save of the edit updates the same calculated lines.
    Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Cantidad = 5 WHERE Id_TmpComp = %1 AND NroRenglon = 1")
             .arg(id));
    GuardarCambios_TablasTMP2TablasCalculadas(*ed, factura);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_CompDetalleCalc FROM CompDetallesCalc WHERE Id_Comp = %1 ORDER BY "
                                   "NroRenglon")
                        .arg(f)),
              calc);
    // The new quantity goes from the work row to its calculated line: 2 becomes 5 in the first
    // line, and the second stays at 1.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Cantidad FROM CompDetallesCalc WHERE Id_Comp = %1 ORDER BY NroRenglon").arg(f)),
        QStringLiteral("5; 1"));
}

TEST_F(ComprobanteBase, UnaFallaDelAltaDeLineasDejaLosRenglonesComoEstaban)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    const TRComprobante remito = CrearBase(Remito(), LotesDelRemito);
    const TRComprobante dolares = CrearBase(FacturaDolares());
    struct Caso {
        const char* nombre;
        std::function<bool(TEditorFacturador&)> cargar;
    };
    // The lambdas hold the bases by reference, which is valid because the bases are locals of the
    // test and outlive this table.
    const Caso casos[] = {
        {"copia", [&](TEditorFacturador& e) { return CopiarComprobanteBase(e, remito.IdComprobante); }},
        {"edición", [&](TEditorFacturador& e) { return EditarComprobanteBase(e, remito.IdComprobante); }},
        {"procesamiento", [&](TEditorFacturador& e) { return ProcesarComprobanteBase(e, remito, QString()); }},
        {"procesamiento en dólares",
         [&](TEditorFacturador& e) { return ProcesarComprobanteBase(e, dolares, QString()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The editor already holds the quote; another workstation holds its
        // own work voucher open alongside.
        auto ed = Editor();
        ed->ActArticulosUsaLotesSerie = true;
        // Gives the editor lines to lose: a load replaces what is there, so when the insert of the
        // new lines fails the quote's lines must still be found.
        ASSERT_TRUE(ProcesarComprobanteBase(*ed, presupuesto, QString()));
        OtraSesion otra(schema);
        otra.Exec(QStringLiteral("INSERT INTO Tmp_Comprobante (Estado, Tipo, ChkValidate) VALUES (98, 12, NOW())"));
        // MAX gives the row just inserted, as no other session inserts a work voucher in between.
        const qint64 ajeno = otra.Valor(QStringLiteral("SELECT MAX(Id_TmpComp) FROM Tmp_Comprobante")).toLongLong();
        otra.Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, "
                                 "CodigoArticulo, Cantidad) VALUES (%1, 1, 104, 'ENC-GAS', 6)")
                      .arg(ajeno));
        const QString antes = Foto(ed->IdCompTmp());
        const QString delOtro = Foto(ajeno);

        // Armed last, after the setup has made its own INSERTs into this table and both pictures
        // are taken.
        InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Tmp_ComprobanteDetalle"));
        EXPECT_FALSE(c.cargar(*ed));
        // No failure left pending shows that the INSERT was reached, so the false above comes from
        // it and not from an earlier refusal.
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        EXPECT_EQ(Foto(ed->IdCompTmp()), antes);
        EXPECT_EQ(Foto(ajeno), delOtro);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        // A processing also changes the editor's fields. After the failure the flag is false,
        // though the quote's load had set it, IdCompOri still names the quote, and no currency or
        // rate of the dollar base stays behind. The copy and the edit are left out of these
        // checks.
        if (QByteArray(c.nombre).startsWith("procesamiento")) {
            EXPECT_FALSE(ed->ProcesandoComprobanteBase);
            EXPECT_EQ(ed->IdCompOri, presupuesto.IdComprobante);
            EXPECT_EQ(ed->DivisaEq, 0);
            EXPECT_EQ(ed->CotizacionDivisaEq, 0);
        }
    }
}

TEST_F(ComprobanteBase, SinComprobanteTemporalNadaSeHace)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    TEditorFacturador ed(TFFactArticulos);
    // Started after CrearBase, whose statements would otherwise fill the log.
    RegistrarSentencias();
    // Without a work voucher the three loads return true: there is nothing to do, and that is not
    // a failure. False is for a base that cannot be loaded, as further down.
    EXPECT_TRUE(CopiarComprobanteBase(ed, presupuesto.IdComprobante));
    EXPECT_TRUE(EditarComprobanteBase(ed, presupuesto.IdComprobante));
    EXPECT_TRUE(ProcesarComprobanteBase(ed, presupuesto, QString()));
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    // A base without calculated copy loads nothing and says so.
    auto otro = Editor();
    const QString antes = Foto(otro->IdCompTmp());
    // The quote with another id: its type and numbers are still valid, so it is the lookup of the
    // calculated copy that stops the load.
    TRComprobante sinCopia = presupuesto;
    sinCopia.IdComprobante = 987654;
    EXPECT_FALSE(ProcesarComprobanteBase(*otro, sinCopia, QString()));
    EXPECT_FALSE(CopiarComprobanteBase(*otro, 987654));
    EXPECT_EQ(Foto(otro->IdCompTmp()), antes);
}

TEST_F(ComprobanteBase, CambiarDivisaConvierteLosImportesDeTodoElComprobante)
{
    const TRComprobante presupuesto = CrearBase(Presupuesto());
    auto ed = Editor();
    ASSERT_TRUE(ProcesarComprobanteBase(*ed, presupuesto, QString()));
    const qint64 id = ed->IdCompTmp();
    const QString antes = Foto(id);
    // Started after the first picture and read before the second, as Foto makes queries of its
    // own.
    RegistrarSentencias();
    // Here false means that there was nothing to convert; a conversion that cannot be made throws
    // instead.
    EXPECT_FALSE(CambiarDivisaComprobante(*ed, 'P', 'P'));
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    EXPECT_EQ(Foto(id), antes);

    // The dollar is the branch's equivalent currency: its rate is the
    // editor's. Without one nothing is converted.
    EXPECT_THROW(CambiarDivisaComprobante(*ed, 'P', 'D'), ErrorAlUsuario);
    // The refusal comes before any write, so the caller has nothing to undo.
    EXPECT_EQ(Foto(id), antes);
    // From the branch's currency: divided by the rate, written with three
    // decimals.
    ed->CotizacionDivisaEq = kDolar;
    ASSERT_TRUE(CambiarDivisaComprobante(*ed, 'P', 'D'));
    // The rate 1234.5678 is cut to 1234.567, not rounded to 1234.568. A price of 1000 becomes
    // about 0.8100006; with the rounded rate it would differ by some 6.6e-7, well above the margin
    // of 1e-9.
    for (const auto& [codigo, precio] : {std::pair{"PIN-LAT20", 1000.0}, std::pair{"AMO-115", 500.0}})
        EXPECT_NEAR(Valor<double>(QStringLiteral("SELECT ImportePantallaunitarioSD FROM Tmp_ComprobanteDetalle "
                                                 "WHERE Id_TmpComp = %1 AND CodigoArticulo = '%2'")
                                      .arg(id)
                                      .arg(QLatin1String(codigo))),
                    precio / 1234.567, 1e-9);
    // The currency codes stay for the caller.
    EXPECT_EQ(Filas(QStringLiteral("SELECT DivisaComprobante FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)),
              QStringLiteral("P"));
}

TEST_F(ComprobanteBase, ElDescuentoPorCantidadSoloEnVentasSinBaseEnProceso)
{
    // The drill's directive gives 5 % above 10 units; at or below it, the
    // article's fixed discount of 2.5 %.
    struct Caso {
        const char* nombre;
        int kind;
        bool procesando;
        double cantidad; // of the drill's line, the current one
        bool bucle = false;
        // Counts together with the line: in the loop case 10 + 1 = 11 units, above the limit of
        // 10, hence the 5 %.
        double cantidadBucle = 0;
        // Goes into both ColumnaActualEsCodigo and CambioDBGrid. With it on, a line of 6 units
        // gets the 5 %; with products grouped as well, the same 6 units get 2.5 %, as they do
        // without it.
        bool columnaCodigo = false;
        bool agrupa = false;
        // From here on the defaults describe an applied directive, so a case states them when it
        // differs. The directive's id is expected on the line even when the quantity is too low
        // and the fixed 2.5 % applies.
        bool aplica = true;
        double dto = 5;
        qint64 directiva = 9309;
    };
    const Caso casos[] = {
        {"ventas, doce taladros", TFFactArticulos, false, 12},
        {"seis taladros: el descuento fijo", TFFactArticulos, false, 6, false, 0, false, false, true, 2.5},
        // The entry loop's quantity, plus the line being entered.
        {"bucle de carga", TFFactArticulos, false, 1, true, 10},
        {"código recién cambiado", TFFactArticulos, false, 6, false, 0, true},
        {"código cambiado, productos agrupados", TFFactArticulos, false, 6, false, 0, true, true, true, 2.5},
        {"compras", TFFCompraArticulos, false, 12, false, 0, false, false, false, 7.5, 0},
        {"base en proceso", TFFactArticulos, true, 12, false, 0, false, false, false, 7.5, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = %1 WHERE Id_Sucursal = 1")
                 .arg(c.agrupa ? 1 : 0));
        // The grouping changes from case to case, and this call after the UPDATE puts it in force
        // before the editor is made.
        SetIdSucursalActiva(1);
        auto ed = Editor(c.kind, c.kind == TFFCompraArticulos ? 26 : 12);
        Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Id_Empresa = 2, Id_Vendedor = 15 WHERE Id_TmpComp = %1")
                 .arg(ed->IdCompTmp()));
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Cantidad, Estado) VALUES (%1, 1, 9101, 'TAL-650', %2, 20)")
                 .arg(ed->IdCompTmp())
                 .arg(c.cantidad));
        // Points the editor at the line just inserted, as the grid would with its cursor there.
        ed->IdTmpCompDetActual =
            Valor<qint64>(QStringLiteral("SELECT MAX(Id_TmpCompDet) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1")
                              .arg(ed->IdCompTmp()));
        // Set directly, without loading a base, so that the last case differs from the first in
        // nothing but this flag.
        ed->ProcesandoComprobanteBase = c.procesando;
        ed->EstaUsandoArtsByLoop = c.bucle;
        ed->CantidadTmpByLoop = c.cantidadBucle;
        ed->ColumnaActualEsCodigo = c.columnaCodigo;
        ed->CambioDBGrid = c.columnaCodigo;
        // Neither 5 nor 2.5, so a discount left untouched can be recognised: it stays at 7.5 where
        // no directive applies.
        double dto = 7.5;
        EXPECT_EQ(GetDescuentoXDirectiva(*ed, 9101, dto), c.aplica);
        EXPECT_DOUBLE_EQ(dto, c.dto);
        // IFNULL makes a line without a directive read as 0, which is what the cases without a
        // discount expect.
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(Id_DirectivaVenta), 0) FROM Tmp_ComprobanteDetalle "
                                               "WHERE Id_TmpComp = %1")
                                    .arg(ed->IdCompTmp())),
                  c.directiva);
    }
    Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 0 WHERE Id_Sucursal = 1"));
    SetIdSucursalActiva(1);
    // Article 0 is no article.
    auto ed = Editor();
    // Must come back as it went in: a refusal does not reset the caller's discount to 0.
    double dto = 3;
    EXPECT_FALSE(GetDescuentoXDirectiva(*ed, 0, dto));
    EXPECT_DOUBLE_EQ(dto, 3);
}
