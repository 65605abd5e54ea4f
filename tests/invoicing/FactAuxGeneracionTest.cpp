// The generation of a new voucher from the editor's work rows, on the real
// server: what stops it before anything is written, and the electronic
// numerator moved after an authorisation.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/Proveedores.h"
#include "einvoicing/CertificadoFE.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/DriverFiscal.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/ModoPago.h"
#include "printing/ComprobantesImpGral.h"
#include "FacturaDeTrabajo.h"
#include "ImpresoraFiscalFalsa.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

#include <vector>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

class GeneracionComprobante : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InicIni();
        schema = new QString(FreshCompany(QStringLiteral("generacion"), true,
                                          {QStringLiteral("tests/invoicing/seeds/vehiculos.sql"),
                                           QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql"),
                                           QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql")}));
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
        // The payment of each voucher is its own, unless a test turns the
        // mixed collection on.
        Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0 WHERE Id_Sucursal = 1"));
        Conexion().MyTSucursales.refresh();
    }
    void TearDown() override { LiberarDataModule(); }
    static QString* schema;
};
QString* GeneracionComprobante::schema = nullptr;

} // namespace

// Nothing reaches the voucher tables when a check before the number stops
// the generation: the empty lines go (a line of text only stays), the first vehicle line without
// vehicles is told, and the work rows stay for the user to complete.
TEST_F(GeneracionComprobante, AVehicleLineWithoutVehiclesStopsBeforeAnythingIsWritten)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.ActUsaVehiculos = true;
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = 1, Id_PtoVta = 2, NroPtoVta = '0002', Id_Empresa = 2, "
                        "CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', CUIT = '30711234566', "
                        "CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1 WHERE Id_TmpComp = %1")
             .arg(id));
    // An empty line, a vehicle line with its unit, and two without.
    for (const auto& [renglon, art, codigo, tipo] :
         {std::tuple{1, 0, "", 0}, {2, 8806, "MOTO-150", 6}, {3, 8806, "MOTO-150B", 6}, {4, 8806, "MOTO-150C", 6}})
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Cantidad, TipoArticulo, Estado) VALUES (%1, %2, %3, '%4', %5, %6, 20)")
                 .arg(id)
                 .arg(renglon)
                 .arg(art)
                 .arg(QLatin1String(codigo))
                 .arg(art == 0 ? 0 : 1)
                 .arg(tipo));
    // A line of text only: no article and no amount, but a description.
    Exec(QStringLiteral(
             "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
             "Descripcion, Cantidad, TipoArticulo, Estado) VALUES (%1, 5, 0, '', 'ENTREGA EN OBRA', 0, 0, 20)")
             .arg(id));
    Exec(QStringLiteral(
             "INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Vehiculo, Id_Articulo) "
             "SELECT Id_TmpComp, Id_TmpCompDet, 1, 8806 FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
             "CodigoArticulo = 'MOTO-150'")
             .arg(id));
    const QString comprobantes = QStringLiteral("SELECT COUNT(*) FROM Comprobantes");
    const qint64 antes = Cuenta(comprobantes);
    const qint64 numerador = Cuenta(QStringLiteral("SELECT IFNULL(SUM(ProximoNro), 0) FROM NumeradoresComprobantes"));

    QStringList dichos;
    TPreguntasGeneracion p;
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    ed.IdUltCompGenerado = 77;
    ed.CanceloAutorizFE = true;
    EXPECT_FALSE(GenerarComprobante(ed, p));
    EXPECT_EQ(dichos, QStringList{QStringLiteral("El Artículo \"MOTO-150B\" no posee Vehículo asignado.")});
    EXPECT_EQ(ed.IdUltCompGenerado, 0);
    EXPECT_FALSE(ed.CanceloAutorizFE);
    EXPECT_EQ(Cuenta(comprobantes), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT IFNULL(SUM(ProximoNro), 0) FROM NumeradoresComprobantes")), numerador);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NroRenglon, CodigoArticulo FROM Tmp_ComprobanteDetalle WHERE "
                                   "Id_TmpComp = %1 ORDER BY NroRenglon")
                        .arg(id)),
              QStringLiteral("2|MOTO-150; 3|MOTO-150B; 4|MOTO-150C; 5|"));
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
}

// A lot row left on a line the user deleted stops the generation before
// any question is asked or anything is written, naming the article.
TEST_F(GeneracionComprobante, ALotOfADeletedLineStopsBeforeAnythingIsAsked)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = 1, Id_PtoVta = 2, NroPtoVta = '0002', Id_Empresa = 2, "
                        "CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', CUIT = '30711234566', "
                        "CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1 WHERE Id_TmpComp = %1")
             .arg(id));
    for (const auto& [renglon, estado] : {std::pair{1, 20}, {2, 22}})
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Cantidad, TipoArticulo, Estado) VALUES (%1, %2, 8806, 'MOTO-150', 1, 0, %3)")
                 .arg(id)
                 .arg(renglon)
                 .arg(estado));
    Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote) "
                        "SELECT Id_TmpComp, Id_TmpCompDet, 8806, 1 FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                        "AND NroRenglon = 2")
             .arg(id));
    const QString comprobantes = QStringLiteral("SELECT COUNT(*) FROM Comprobantes");
    const qint64 antes = Cuenta(comprobantes);

    QStringList dichos;
    int preguntas = 0;
    TPreguntasGeneracion p;
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    p.PreGuardado.Pantalla.Avisar = [&](const TMensajePantalla&) { ++preguntas; };
    p.PreGuardado.Pantalla.Confirmar = [&](const QString&) {
        ++preguntas;
        return true;
    };
    EXPECT_FALSE(GenerarComprobante(ed, p));
    ASSERT_EQ(dichos.size(), 1);
    EXPECT_TRUE(dichos.front().startsWith(
        QStringLiteral("Hay lotes o números de serie de un renglón que ya no está en el comprobante : MOTO-150")))
        << dichos.front().toStdString();
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(Cuenta(comprobantes), antes);
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
}

// After the agency numbered a voucher, its numerator offers the number
// after it, and never goes back: a workstation that authorised an earlier
// number later leaves the numerator where the later one put it.
TEST_F(GeneracionComprobante, TheElectronicNumeratorOnlyMovesForward)
{
    Exec(QStringLiteral("DELETE FROM NumeradoresComprobantes WHERE Id_PtoVta = 9 AND Tipo = 1"));
    Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                        "Grupo, ProximoNro, Copias) VALUES (9, 1, 'Factura A', 'FA', 1, 1, 41, 1)"));
    const auto proximo = [] {
        return Cuenta(
            QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 9 AND Tipo = 1"));
    };
    struct Caso {
        qint64 autorizado, proximo;
    } casos[] = {{41, 42}, {45, 46}, {43, 46}, {46, 47}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.autorizado);
        AvanzarNumeradorFE(9, 1, c.autorizado);
        EXPECT_EQ(proximo(), c.proximo);
    }
    // Another point of sale's numerator is not touched.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM NumeradoresComprobantes WHERE Id_PtoVta <> 9 AND "
                                    "ProximoNro = 47")),
              0);
}

namespace {

// The automatic entries the accounting would make, counted.
struct ContabilidadPrueba final : TProveedorContabilidad {
    ContabilidadPrueba() : antes(&Proveedor<TProveedorContabilidad>::Actual())
    {
        Proveedor<TProveedorContabilidad>::Registrar(*this);
    }
    ~ContabilidadPrueba() override { Proveedor<TProveedorContabilidad>::Registrar(*antes); }
    ContabilidadPrueba(const ContabilidadPrueba&) = delete;
    ContabilidadPrueba& operator=(const ContabilidadPrueba&) = delete;
    bool UsaAsientosAutomaticos() override { return true; }
    void AsientaComprobante(const TRComprobante& C) override { asentados << C.IdComprobante; }
    TProveedorContabilidad* antes;
    QList<qint32> asentados;
};

// A sales voucher of the kind and type in the editor's work rows: customer
// Corralón El Progreso at point of sale 2, two lines (2 cans of latex at 250
// and a grinder at 500 net) for 1,000 net and 210 of VAT, paid by
// `tipoCond` (2: to the current account).
void TrabajoVenta(TEditorFacturador& ed, quint8 tipo, quint8 tipoCond = 2)
{
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, QVariant(2), ed.Emp));
    ed.InsertNuevoTMP();
    QStringList cab = CabeceraVentaCorralon(tipo);
    cab << QStringLiteral("TipoCondPagoSeleccionado = %1").arg(tipoCond);
    for (int k = 1; k <= 9; ++k)
        cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    cab << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = 1000, ImporteIVA5 = 210");
    const QString id = QString::number(ed.IdCompTmp());
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2").arg(cab.join(QStringLiteral(", ")), id));
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                        "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, TotalSDescFRM, "
                        "TotalCDescFRM, TotalxCantCDescFRM, ImportePantalla, Id_TasaIva, PorcAlicuotaIVA, "
                        "ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, Estado) VALUES "
                        "(%1, 1, 101, 'PIN-LAT20', 'LATEX INTERIOR 20 L', 2, 1, 2, 250, 250, 250, 500, 500, 5, 21, "
                        "250, 52.5, 'P', 1, 20), "
                        "(%1, 2, 102, 'AMO-115', 'AMOLADORA ANGULAR', 1, 1, 1, 500, 500, 500, 500, 500, 5, 21, "
                        "500, 105, 'P', 1, 20)")
             .arg(id));
}

} // namespace

// The pipeline's edges, each on a voucher of its own: what is asked, told,
// printed and mailed, and how the voucher ends.
TEST_F(GeneracionComprobante, EachEdgeOfThePipeline)
{
    ImpresoraFiscalFalsa impresora;
    ASSERT_TRUE(impresora.Lista());
    Exec(QStringLiteral("DELETE FROM PuntosDeVentasDatosFiscales WHERE Id_PtoVta = 2"));
    Exec(QStringLiteral("INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVta, Marca, Modelo, Puerto, Baudios, "
                        "IdImpFiscal, Estado, ImporteMaxVentaAnonima) VALUES (2, 'Impresora fiscal', 2, 1, 2400, '2', "
                        "20, 1000)"));
    qputenv("TRV_PUERTOFISCAL1", impresora.Puerto().toLocal8Bit());
    InstalarDriverFiscalSerie(3000);
    impresora.Responder(QStringLiteral("ImprimirItem2g"), QStringLiteral("ERROR\tPapel agotado"));
    Exec(QStringLiteral("UPDATE PuntosDeVentas SET ConfirmaAlAutorizarFE = 1 WHERE Id_PtoVta = 2"));

    const QString sinForm = kErrSinFormulario;
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        std::function<void(TEditorFacturador&)> preparar;
        bool resultado;
        int estado; // the voucher's state
        bool sinCAE;
        QStringList preguntas;
        std::function<QStringList(const QString& nombreYNro)> dichos; // told after the save, in order
        bool buscaFormulario; // the form was looked for (chosen before the save)
        int mails;
        int modosPago; // times the payment-mode window was offered
        bool asienta;  // the journal entry was made
    } casos[] = {
        {"an express order asks nothing, prints nothing and says it was made",
         TFNPedidoArticulosExpress,
         6,
         [](TEditorFacturador&) {},
         true,
         -1,
         false,
         {},
         [](const QString& n) { return QStringList{MensajePedidoExpress(n)}; },
         false,
         1,
         0,
         true},
        {"the hidden editor records and books, and neither authorises, prints nor mails",
         TFFactArticulos,
         13,
         [](TEditorFacturador& ed) {
             ed.MuestraDlgs = false;
             ed.EsWS = true;
         },
         true,
         2,
         false,
         {},
         [](const QString&) { return QStringList{}; },
         true,
         0,
         0,
         true},
        {"a fiscal voucher the printer refuses is annulled and nothing else runs",
         TFFactArticulos,
         13,
         [](TEditorFacturador& ed) { ed.EsFiscal = true; },
         false,
         3,
         false,
         {},
         [](const QString& n) {
             return QStringList{QStringLiteral("Papel agotado"), MensajeRechazoFiscal(n)};
         },
         true,
         0,
         0,
         false},
        {"a refused authorisation stays saved, unprinted and unmailed, and is told",
         TFFactArticulos,
         13,
         [](TEditorFacturador& ed) { ed.EsWS = true; },
         true,
         2,
         true,
         {kPreguntaAutorizarFE},
         [](const QString& n) {
             return QStringList{kMsgSinCertificados, MensajeSinCAE(n)};
         },
         true,
         0,
         0,
         true},
        {"a plain invoice prints and mails",
         TFFactArticulos,
         13,
         [](TEditorFacturador&) {},
         true,
         2,
         false,
         {},
         [](const QString&) { return QStringList{}; },
         true,
         1,
         0,
         true},
    };
    ContabilidadPrueba contabilidad;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        contabilidad.asentados.clear();
        TEditorFacturador ed(c.kind);
        ASSERT_NO_FATAL_FAILURE(TrabajoVenta(ed, c.tipo));
        c.preparar(ed);
        QStringList preguntas, dichos;
        int mails = 0, modos = 0;
        TPreguntasGeneracion p;
        p.Pantalla.Confirmar = [&](const QString& q) {
            preguntas << q;
            return true;
        };
        p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
        p.PreGuardado.Pantalla = p.Pago.Pantalla = p.Pantalla;
        // An anonymous sale above the fiscal printer's limit gives a DNI.
        p.PreGuardado.Dni = [](int& dni) {
            dni = 20345678;
            return true;
        };
        // The payment condition stays the one of the header.
        p.PreGuardado.CondicionPago = [](const TSetOfByte&, quint16&, quint16&) { return true; };
        // The change dialog of a cash sale: the cash covers the total.
        p.PreGuardado.Vuelto = [](qint32, const QString&, bool, double& aImputar, double& recibido) {
            recibido = aImputar;
            return true;
        };
        static_cast<TPreguntasPantalla&>(p.Impresion) = p.Pantalla;
        p.Pago.ModoPago = [&](const TSetOfByte&) {
            ++modos;
            return quint8(0);
        };
        p.EnviarMail = [&] { ++mails; };
        const bool r = GenerarComprobante(ed, p);
        EXPECT_EQ(r, c.resultado);
        const qint32 id = ed.IdUltCompGenerado;
        ASSERT_NE(id, 0) << dichos.join(QLatin1Char('|')).toStdString();
        if (c.estado >= 0) {
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)),
                      c.estado);
        }
        EXPECT_EQ(ed.CanceloAutorizFE, c.sinCAE);
        EXPECT_EQ(preguntas, c.preguntas);
        QStringList formularios;
        for (const QString& d : std::as_const(dichos))
            if (d.startsWith(sinForm))
                formularios << d;
        dichos.removeIf([&](const QString& d) { return d.startsWith(sinForm); });
        EXPECT_EQ(dichos, c.dichos(GetNombreYNroComprobante(id))) << dichos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(!formularios.isEmpty(), c.buscaFormulario);
        EXPECT_EQ(mails, c.mails);
        EXPECT_EQ(modos, c.modosPago);
        // Nothing runs after a refused fiscal print: no mail, no entry.
        EXPECT_EQ(ed.CMail.IdComprobante, c.resultado ? id : 0);
        // Compared as standard vectors: two empty lists may differ in their
        // storage, which Qt then compares with a null pointer.
        EXPECT_EQ(std::vector<qint32>(contabilidad.asentados.begin(), contabilidad.asentados.end()),
                  c.asienta ? std::vector<qint32>{id} : std::vector<qint32>{});
        TComprobanteTmp f;
        EliminaTMPS(ed, f);
    }
    SetFabricaDriverFiscal({});
}

// Each line of a sale stores whether it moves stock as the voucher's type
// and its article decide: the article's stock keeping when the voucher moves
// stock (none without an article row), a line without article keeping its
// own flag; none when the invoice leaves the stock to its delivery note. The
// calculated lines and the stock follow the lines. A generation refused
// after the flags were decided leaves them in the work rows on screen.
TEST_F(GeneracionComprobante, EachLineStoresTheStockFlagItsArticleGives)
{
    // Article 1 keeps stock, article 3 does not.
    Exec(QStringLiteral("UPDATE Articulos SET ManejaStock = (Id_Articulo = 1) WHERE Id_Articulo IN (1, 3)"));
    struct Caso {
        const char* nombre;
        bool soloConRemito;
        const char* lineas; // line: stored flag, also in its calculated copy
        const char* stock;  // article (0: none): quantity
        int cabecera;       // the calculated header's flag
    } casos[] = {
        {"an invoice that moves stock", false, "1|1|1; 2|0|0; 3|1|1; 4|0|0", "0|-1.00; 1|-2.00", 1},
        {"an invoice whose delivery note moves the stock", true, "1|0|0; 2|0|0; 3|0|0; 4|0|0", "", 0},
    };
    // Line 1 of article 1, line 2 of article 3, line 3 without article and
    // line 4 of article 0; every line's flag stands opposite to the one its
    // article would give (the line without article: set).
    const auto trabajo = [](TEditorFacturador& ed) {
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, QVariant(2), ed.Emp));
        ed.InsertNuevoTMP();
        QStringList cab = CabeceraVentaCorralon(kFacturaB);
        cab << QStringLiteral("TipoCondPagoSeleccionado = 2");
        for (int k = 1; k <= 9; ++k)
            cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
        cab << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = 1000, ImporteIVA5 = 210");
        const QString id = QString::number(ed.IdCompTmp());
        Exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2")
                 .arg(cab.join(QStringLiteral(", ")), id));
        Exec(QStringLiteral(
                 "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                 "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, ImportePantalla, Id_TasaIva, "
                 "PorcAlicuotaIVA, ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, "
                 "TipoArticulo, Estado) "
                 "VALUES (%1, 1, 1, 'TAL-1320', 'TALADRO', 2, 1, 2, 250, 500, 5, 21, 250, 52.5, 'P', 0, 1, 20), "
                 "(%1, 2, 3, 'DIS-115', 'DISCO', 1, 1, 1, 200, 200, 5, 21, 200, 42, 'P', 1, 1, 20), "
                 "(%1, 3, NULL, '', 'FLETE', 1, 1, 1, 100, 100, 5, 21, 100, 21, 'P', 1, 0, 20), "
                 "(%1, 4, 0, '', 'ARMADO', 1, 1, 1, 200, 200, 5, 21, 200, 42, 'P', 1, 0, 20)")
                 .arg(id));
    };
    TPreguntasGeneracion p;
    p.PreGuardado.CondicionPago = [](const TSetOfByte&, quint16&, quint16&) { return true; };
    p.Pago.ModoPago = [](const TSetOfByte&) { return quint8(CPCtaCte); };
    QString numero;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(TFFactArticulos);
        ASSERT_NO_FATAL_FAILURE(trabajo(ed));
        ed.BajaStockSoloConRemito = c.soloConRemito;
        ASSERT_TRUE(GenerarComprobante(ed, p));
        const qint32 id = ed.IdUltCompGenerado;
        ASSERT_NE(id, 0);
        EXPECT_EQ(Filas(QStringLiteral("SELECT D.NroDeRenglon, D.AfectoStock, L.AfectaStock FROM ComprobantesDetalles "
                                       "AS D JOIN CompDetallesCalc AS L ON (L.Id_CompDetalle = D.Id_Venta) WHERE "
                                       "D.Id_Comprobante = %1 ORDER BY D.NroDeRenglon")
                            .arg(id)),
                  QString::fromUtf8(c.lineas));
        EXPECT_EQ(Filas(QStringLiteral("SELECT IFNULL(Id_Articulo, 0), CAST(Stock AS DECIMAL(14,2)) FROM Stock WHERE "
                                       "Id_Comprobante = %1 ORDER BY IFNULL(Id_Articulo, 0)")
                            .arg(id)),
                  QString::fromUtf8(c.stock));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT AfectoStock FROM ComprobantesCalc WHERE Id_Comp = %1").arg(id)),
                  c.cabecera);
        // The voucher moves stock when it has a line with an article.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT AfectoStock FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)),
                  c.cabecera);
        numero =
            Valor<QString>(QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE Id_Comprobante = %1").arg(id));
        TComprobanteTmp f;
        EliminaTMPS(ed, f);
    }

    // The number just taken is refused: the work rows stay with the flags.
    TEditorFacturador ed(TFFactArticulos);
    ASSERT_NO_FATAL_FAILURE(trabajo(ed));
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET NroPtoVta = '0002', Numero = '%1' WHERE Id_TmpComp = %2")
             .arg(numero)
             .arg(ed.IdCompTmp()));
    EXPECT_THROW(GenerarComprobante(ed, p), AppError);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NroRenglon, AfectaStock FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                   "ORDER BY NroRenglon")
                        .arg(ed.IdCompTmp())),
              QStringLiteral("1|1; 2|0; 3|1; 4|0"));
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT AfectoStock FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(ed.IdCompTmp())), 1);
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
    Exec(QStringLiteral("UPDATE Articulos SET ManejaStock = 1 WHERE Id_Articulo IN (1, 3)"));
}

// With the mixed collection on, an invoice is paid by the items prepared in
// the editor: the receipt and cash rows are written and the payment-mode
// window is never offered.
TEST_F(GeneracionComprobante, TheMixedCollectionPaysAnInvoiceWithoutThePaymentMode)
{
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1 WHERE Id_Sucursal = 1"));
    Conexion().MyTSucursales.refresh();
    TEditorFacturador ed(TFFactArticulos);
    ASSERT_NO_FATAL_FAILURE(TrabajoVenta(ed, kFacturaB, 0));
    Exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp, Id_Entidad, TipoMovCaja, Importe, PorcInteres, "
                        "ImporteRecargo, ImporteCuota, TotalConRecargo, Estado) VALUES (%1, 1, %2, 1210, 0, 0, 0, "
                        "1210, 20)")
             .arg(ed.IdCompTmp())
             .arg(kCMixtoEfectivo));
    int modos = 0;
    TPreguntasGeneracion p;
    // The mixed collection's dialog accepts the items as they stand.
    p.PreGuardado.CobroMixto = [](double, double& recargo, double& efectivo) {
        recargo = 0;
        efectivo = 0;
        return true;
    };
    p.Pago.ModoPago = [&](const TSetOfByte&) {
        ++modos;
        return quint8(CPCtaCte);
    };
    EXPECT_TRUE(GenerarComprobante(ed, p));
    const qint32 id = ed.IdUltCompGenerado;
    ASSERT_NE(id, 0);
    EXPECT_EQ(modos, 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)) FROM Caja WHERE "
                                   "Id_Comprobante = %1 AND Estado = 20")
                        .arg(id)),
              QStringLiteral("3|1210.00"));
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
}

// A fiscal voucher the printer refuses whose collection cannot be annulled
// (here no module annuls collections) stays in force with it, and the user
// is told so instead of being told it was annulled.
TEST_F(GeneracionComprobante, ARefusedFiscalVoucherWhoseCollectionStaysIsToldSo)
{
    ImpresoraFiscalFalsa impresora;
    ASSERT_TRUE(impresora.Lista());
    Exec(QStringLiteral("DELETE FROM PuntosDeVentasDatosFiscales WHERE Id_PtoVta = 2"));
    Exec(QStringLiteral("INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVta, Marca, Modelo, Puerto, Baudios, "
                        "IdImpFiscal, Estado, ImporteMaxVentaAnonima) VALUES (2, 'Impresora fiscal', 2, 1, 2400, '2', "
                        "20, 1000)"));
    qputenv("TRV_PUERTOFISCAL1", impresora.Puerto().toLocal8Bit());
    InstalarDriverFiscalSerie(3000);
    impresora.Responder(QStringLiteral("ImprimirItem2g"), QStringLiteral("ERROR\tPapel agotado"));
    SetAnulacionOtrosSubsistemas({});
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1 WHERE Id_Sucursal = 1"));
    Conexion().MyTSucursales.refresh();

    TEditorFacturador ed(TFFactArticulos);
    ASSERT_NO_FATAL_FAILURE(TrabajoVenta(ed, kFacturaB, 0));
    ed.EsFiscal = true;
    Exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp, Id_Entidad, TipoMovCaja, Importe, PorcInteres, "
                        "ImporteRecargo, ImporteCuota, TotalConRecargo, Estado) VALUES (%1, 1, %2, 1210, 0, 0, 0, "
                        "1210, 20)")
             .arg(ed.IdCompTmp())
             .arg(kCMixtoEfectivo));
    QStringList dichos;
    TPreguntasGeneracion p;
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    p.PreGuardado.Pantalla = p.Pago.Pantalla = p.Pantalla;
    p.PreGuardado.Dni = [](int& dni) {
        dni = 20345678;
        return true;
    };
    p.PreGuardado.CobroMixto = [](double, double& recargo, double& efectivo) {
        recargo = 0;
        efectivo = 0;
        return true;
    };
    EXPECT_FALSE(GenerarComprobante(ed, p));
    const qint32 id = ed.IdUltCompGenerado;
    ASSERT_NE(id, 0);
    const QString n = GetNombreYNroComprobante(id);
    EXPECT_TRUE(dichos.contains(MensajeRechazoFiscalSinAnular(n))) << dichos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(dichos.contains(MensajeRechazoFiscal(n)));
    EXPECT_NE(Cuenta(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)), 3);
    EXPECT_GT(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_ComprobanteAfectado = "
                                    "%1 AND Estado NOT IN (3, 21, 22)")
                         .arg(id)),
              0);
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
    SetFabricaDriverFiscal({});
    qunsetenv("TRV_PUERTOFISCAL1");
}
