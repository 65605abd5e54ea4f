// The voucher editor's detail grid offscreen on the real server: entering
// the grid (the initialisation and the MiPyME switch), the line limits and
// the status, the delete of a line with its lots, serial numbers and
// vehicles (and a failure at each statement), the lots of grouped lines, the
// VAT rate, price type and general discount of the lines, the code-entry
// loop, the vehicles of a line, the change of VAT model, and the line menu.
#include "printing/FormulariosPrueba.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/ui/UiKeys.h"
#include "invoicing/DetalleFacturador.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactLineas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFacturador.h"
#include "printing/ComprobantesImpGral.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

struct Guion {
    QStringList dichos;
    QStringList preguntas;
    bool confirma = true;
};

TPreguntasFacturador Preguntas(Guion& g)
{
    TPreguntasFacturador p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    p.Percepciones.Pantalla = p.Pantalla;
    p.Percepciones.PedirTasa = [](const QString&, double tasa, quint8) -> std::optional<double> { return tasa; };
    p.PedirNroCompLegal = [](const QString&, QString&, QString&) { return true; };
    p.PedirFecha = [](const QString&, const QDate& d) -> std::optional<QDate> { return d; };
    return p;
}

TPreguntasGrdFact PreguntasGrilla(Guion& g)
{
    TPreguntasGrdFact p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    return p;
}

class DetalleFacturador : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("detfact"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql"),
                                           QStringLiteral("tests/invoicing/seeds/columnas-grilla.sql"),
                                           QStringLiteral("tests/invoicing/seeds/detalle-facturador.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 0, UsarSoloCampoCodigoAlFacturar = 0, "
                            "PreciosConIVAEnFactura = 0, UsaCobroMixtoAlFacturar = 0, ChequearLimiteCtaCte = 0"));
        Exec(QStringLiteral("UPDATE Entidades SET CodCondIVA = 2, CBUMiPymes = NULL WHERE Id_Entidad = 1"));
        Exec(QStringLiteral("UPDATE Empresas SET RecibeComprobantesMiPyMEs = 0"));
        Conexion().MyTSucursales.refresh();
        Conexion().MyTEntidades.refresh();
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Formularios(12);
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        w.reset();
        LiberarDataModule();
        LiberarIni();
    }

    // Every type prints on one form of that many lines (127: multi-page) at
    // the points of sale 2 and 3.
    void Formularios(int renglones)
    {
        QStringList ini;
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + QStringLiteral("=f");
        const QString carpeta = dir.filePath(QStringLiteral("forms%1").arg(renglones));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QStringList lineas;
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        QByteArray json = DescripcionFactura("V21");
        json.replace("\"Renglones\": 12", QByteArray("\"Renglones\": ") + QByteArray::number(renglones));
        if (renglones == kRenglonesFormMultiPagina)
            json.replace("\"Formato\": \"V21\",", "\"Formato\": \"V21\", \"EsMultiPage\": true,");
        for (const char* n : {"f.frm", "f_FE.frm", "f_Cpto.frm", "f_FE_Cpto_FECpto.frm"})
            EscribirFormulario(carpeta + QLatin1Char('/') + QLatin1String(n), json);
        for (int pto : {2, 3}) {
            InicWRegPtoVta(1, pto, QList<int>{12});
            SetWRegFormsPath(pto, carpeta);
        }
    }

    // The window of a sales invoice of customer 2, initialised by entering
    // the grid.
    TFrmFacturador& Abrir(int k = TFFactArticulos, const QString& codigo = QStringLiteral("2"))
    {
        w = std::make_unique<TFrmFacturador>(k);
        w->Preguntas = Preguntas(g);
        w->Grd.Preguntas = PreguntasGrilla(g);
        w->TimerFront->stop();
        w->InicFacturador();
        w->DBEditCodigoEmp->setText(codigo);
        w->DBEditCodigoEmpExit();
        Entrar();
        return *w;
    }
    void Entrar()
    {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w->DBGrdFact, &entra);
    }
    // Lines of the work voucher written as stored ones: code, article,
    // quantity, unit price, discount, directive, article type.
    struct Linea {
        const char* codigo;
        qint64 articulo;
        double cantidad;
        double precio;
        double descuento = 0;
        qint64 directiva = 0;
        int tipoArticulo = 1;
    };
    void Lineas(const std::vector<Linea>& lineas)
    {
        const qint64 id = w->ed.IdCompTmp();
        Exec(QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(id));
        int n = 0;
        for (const Linea& l : lineas)
            Exec(
                QStringLiteral(
                    "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                    "Descripcion, Cantidad, CantTotal, Id_TasaIva, PorcAlicuotaIVA, PorcGravadoIVA, "
                    "ImportePantallaunitario, ImportePantallaunitarioSD, PrecioBase, CotizacionDivisa, DivisaArticulo, "
                    "PorcDescuento, YaTieneDescuento, Id_DirectivaVenta, TipoArticulo, TipoPrecio, Estado) VALUES "
                    "(%1, %2, %3, '%4', 'Artículo %4', %5, %5, 5, 21, 100, %6, %6, %6, 1, 'P', %7, %8, %9, %10, 2, 20)")
                    .arg(id)
                    .arg(++n)
                    .arg(l.articulo)
                    .arg(QLatin1String(l.codigo))
                    .arg(l.cantidad)
                    .arg(l.precio)
                    .arg(l.descuento)
                    .arg(l.descuento != 0 ? 1 : 0)
                    .arg(l.directiva)
                    .arg(l.tipoArticulo));
        w->Grd.Refrescar();
        CalcularDetalles(&w->f, false);
        w->Grd.CalcularComprobante();
        w->Grd.Post();
        w->Mostrar();
    }
    QList<qint64> IdsLineas() const
    {
        QList<qint64> ids;
        for (const TRCompDetTmp& d : w->f.Detalles)
            if (d.IdTmpCompDet != 0)
                ids << d.IdTmpCompDet;
        return ids;
    }
    // The lot, serial and vehicle rows of a line.
    void Anexos(qint64 det, qint64 art)
    {
        const qint64 id = w->ed.IdCompTmp();
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Lote) VALUES "
                            "(%1, %2, %3, 'L-%2')")
                 .arg(id)
                 .arg(det)
                 .arg(art));
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotesSeries (Id_TmpComp, Id_TmpCompDet, Id_Articulo, NroSerie) "
                            "VALUES (%1, %2, %3, 'S-%2')")
                 .arg(id)
                 .arg(det)
                 .arg(art));
        Exec(
            QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Vehiculo) "
                           "VALUES (%1, %2, %3, 701)")
                .arg(id)
                .arg(det)
                .arg(art));
    }
    qint64 Filas(const char* tabla) const
    {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2")
                          .arg(QLatin1String(tabla))
                          .arg(w->ed.IdCompTmp()));
    }
    qint64 LineasVivas() const
    {
        return Cuenta(
            QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND Estado <> 22")
                .arg(w->ed.IdCompTmp()));
    }
    // The line, the grid's cursor on it.
    void IrA(int linea, int columna)
    {
        w->Grd.IrALinea(linea);
        w->Grd.IrAColumna(columna);
        w->DBGrdFact->Sincronizar();
    }

    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
    QTemporaryDir dir;
    Guion g;
    std::unique_ptr<TFrmFacturador> w;
};

QString* DetalleFacturador::schema = nullptr;

} // namespace

TEST(DetalleFacturadorTipos, TheMiPyMETypesOfEachLetter)
{
    const std::pair<int, int> casos[] = {{12, 201}, {13, 206}, {14, 211}, {15, 202}, {16, 207},  {17, 212},
                                         {18, 203}, {19, 208}, {20, 213}, {1, 1},    {201, 201}, {25, 25}};
    for (const auto& [tipo, mipyme] : casos)
        EXPECT_EQ(TipoMiPyME(quint8(tipo)), mipyme) << tipo;
}

TEST_F(DetalleFacturador, EnteringTheGridInitialisesAndSwitchesToMiPyMEOnce)
{
    Exec(QStringLiteral("UPDATE Empresas SET RecibeComprobantesMiPyMEs = 1 WHERE Id_Empresa = 2"));
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    const QString titulo = v.JvLblTitulo->text();
    EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - MiPyME"))) << titulo.toStdString();
    EXPECT_EQ(v.f.Cab.Tipo, 201);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT Tipo FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp())),
              201);
    EXPECT_TRUE(v.ed.EsWS);
    EXPECT_EQ(g.dichos.filter(QStringLiteral("Debe establecer un CBU para ")).size(), 1)
        << g.dichos.join('|').toStdString();
    // A second entry adds nothing.
    g.dichos.clear();
    Entrar();
    EXPECT_EQ(v.JvLblTitulo->text(), titulo);
    EXPECT_EQ(v.f.Cab.Tipo, 201);
    EXPECT_TRUE(g.dichos.filter(QStringLiteral("CBU")).isEmpty());
}

TEST_F(DetalleFacturador, ACustomerWithoutMiPyMEAndAValidCBUStayAsTheyAre)
{
    Exec(QStringLiteral("UPDATE Entidades SET CBUMiPymes = '2850590940090418135201' WHERE Id_Entidad = 1"));
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    EXPECT_FALSE(v.JvLblTitulo->text().endsWith(QStringLiteral(" - MiPyME")));
    EXPECT_NE(v.f.Cab.Tipo, 201);
    EXPECT_TRUE(g.dichos.filter(QStringLiteral("CBU")).isEmpty());
}

TEST_F(DetalleFacturador, ThePurchaseGridWithoutSupplierAsksForOne)
{
    w = std::make_unique<TFrmFacturador>(TFFCompraArticulos);
    w->Preguntas = Preguntas(g);
    w->TimerFront->stop();
    w->InicFacturador();
    Entrar();
    EXPECT_FALSE(w->ed.InicializoComp);
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("Debe seleccionar una Empresa.")});
}

TEST_F(DetalleFacturador, TheLineLimitsRefuseAndTell)
{
    struct Caso {
        const char* nombre;
        int renglones;
        int lineas;
        bool entra;
        QString estado;
    } casos[] = {
        {"a single-page form of 20 lines takes the 20th", 20, 19, true, QStringLiteral("Items 20 de 20")},
        {"and refuses the 21st", 20, 20, false, QStringLiteral("Items 20 de 20")},
        {"a multi-page form takes the 512th", kRenglonesFormMultiPagina, 511, true, QStringLiteral("Items 512 de 512")},
        {"and refuses the 513th", kRenglonesFormMultiPagina, 512, false, QStringLiteral("Items 512 de 512")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Formularios(c.renglones);
        g = Guion();
        TFrmFacturador& v = Abrir();
        ASSERT_TRUE(v.ed.InicializoComp);
        std::vector<Linea> ls;
        for (int i = 0; i < c.lineas; ++i)
            ls.push_back({"TAL-800", 9801, 1, 100});
        Lineas(ls);
        // A new line typed at the end.
        IrA(c.lineas - 1, ColImportePantalla);
        v.DBGrdFact->setFocus();
        Tecla(v.DBGrdFact, Qt::Key_Tab);
        if (c.entra) {
            EXPECT_TRUE(g.dichos.isEmpty()) << g.dichos.join('|').toStdString();
            v.Grd.Editar();
            v.Grd.Linea().CodigoArticulo = QStringLiteral("TAL-800");
            v.Grd.Linea().IdArticulo = 9801;
            v.Grd.Linea().Cantidad = 1;
            v.Grd.Post();
            v.MyQCompDetTMPAfterScroll();
        } else {
            EXPECT_EQ(
                g.dichos,
                QStringList{QStringLiteral("El comprobante admite hasta %1 ítems.").arg(c.renglones == 20 ? 20 : 512)});
            EXPECT_EQ(CantidadLineasCargadas(v.f), c.lineas);
        }
        EXPECT_EQ(v.StsPanel1->text(), c.estado);
    }
}

TEST_F(DetalleFacturador, TheStatusCountsTheLinesAndTerminarFollowsThem)
{
    Formularios(kRenglonesFormMultiPagina);
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({});
    v.MyQCompDetTMPAfterScroll();
    EXPECT_EQ(v.StsPanel1->text(), QStringLiteral("Items 0 de 512"));
    EXPECT_FALSE(v.cxBtnTerminar->isEnabled());
    EXPECT_FALSE(v.JvXPBtnDelArtExpress->isEnabled());
    Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"INSUMO-X", 9805, 3, 9}});
    v.MyQCompDetTMPAfterScroll();
    EXPECT_EQ(v.StsPanel1->text(), QStringLiteral("Items 3 de 512"));
    EXPECT_TRUE(v.cxBtnTerminar->isEnabled());
    EXPECT_TRUE(v.JvXPBtnDelArtExpress->isEnabled());
    // A line being typed holds the finish back.
    v.Grd.Editar();
    v.MyQCompDetTMPAfterScroll();
    EXPECT_FALSE(v.cxBtnTerminar->isEnabled());
}

TEST_F(DetalleFacturador, EliminarItemTakesTheLotsSerialsAndVehiclesWithIt)
{
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "grouping" : "one line");
        Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = %1").arg(agrupa));
        Conexion().MyTSucursales.refresh();
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"TAL-800", 9801, 3, 100}});
        const QList<qint64> ids = IdsLineas();
        ASSERT_EQ(ids.size(), 3);
        for (int i = 0; i < 3; ++i)
            Anexos(ids[i], i == 1 ? 9803 : 9801);
        IrA(0, ColCantidad);
        Tecla(v.DBGrdFact, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(LineasVivas(), agrupa ? 1 : 2);
        for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
            EXPECT_EQ(Filas(t), agrupa ? 1 : 2) << t;
        EXPECT_EQ(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompDetalleLotes WHERE Id_TmpCompDet = %1").arg(ids[0])),
            0);
        // The grid shows what is left and an empty line to type in.
        EXPECT_EQ(CantidadLineasCargadas(v.f), agrupa ? 1 : 2);
        EXPECT_TRUE(DetalleVacio(v.f.Detalles.back()));
        EXPECT_DOUBLE_EQ(v.f.Cab.NetoGravadoFinal, agrupa ? 120.0 : 420.0);
    }
}

TEST_F(DetalleFacturador, AFailureAtEachStatementOfTheGroupedDeleteLeavesEverythingAsItWas)
{
    Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir();
    const auto preparar = [&] {
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleLotes WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleLotesSeries WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"TAL-800", 9801, 3, 100}});
        const QList<qint64> ids = IdsLineas();
        for (int i = 0; i < 3; ++i)
            Anexos(ids[i], i == 1 ? 9803 : 9801);
        IrA(0, ColCantidad);
    };
    // The statements the delete runs.
    preparar();
    RegistrarSentencias();
    EliminarItem(v.Grd, true);
    QList<TSentenciaVista> vistas;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        if (s.verbo == QLatin1String("DELETE") || s.verbo == QLatin1String("UPDATE"))
            vistas << s;
    QuitarFallasInyectadas();
    ASSERT_GE(vistas.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(vistas[k].verbo.toStdString() + " " + vistas[k].tabla.toStdString());
        preparar();
        InyectarFalla(vistas[k].verbo, vistas[k].tabla, int(vistas.mid(0, k + 1).count(vistas[k])));
        EXPECT_THROW(EliminarItem(v.Grd, true), DbError);
        QuitarFallasInyectadas();
        EXPECT_EQ(LineasVivas(), 3);
        for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
            EXPECT_EQ(Filas(t), 3) << t;
    }
}

TEST_F(DetalleFacturador, GroupingTwoLinesKeepsTheirLotsOnTheSurvivingLine)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}, {"TAL-800", 9801, 2, 100}});
    const QList<qint64> ids = IdsLineas();
    Anexos(ids[0], 9801);
    Anexos(ids[1], 9801);
    qint32 art = 0;
    ASSERT_TRUE(AgruparArticulo(v.Grd, art));
    const qint64 queda = Valor<qint64>(
        QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND Id_Articulo = 9801")
            .arg(v.ed.IdCompTmp()));
    EXPECT_FALSE(ids.contains(queda));
    for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2 AND Id_TmpCompDet = %3")
                             .arg(QLatin1String(t))
                             .arg(v.ed.IdCompTmp())
                             .arg(queda)),
                  2)
            << t;
}

TEST_F(DetalleFacturador, EliminarTodosAsksAndEmptiesTheVoucher)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}});
    Anexos(IdsLineas()[0], 9801);
    g.confirma = false;
    v.EliminarTodoslostems1->trigger();
    EXPECT_EQ(g.preguntas, QStringList{QStringLiteral("Desea eliminar todos los Ítems del comprobante?.")});
    EXPECT_EQ(LineasVivas(), 2);
    g.confirma = true;
    v.EliminarTodoslostems1->trigger();
    EXPECT_EQ(LineasVivas(), 0);
    EXPECT_EQ(Filas("TMP_CompDetalleLotes"), 0);
    EXPECT_DOUBLE_EQ(v.f.Cab.NetoGravadoFinal, 0.0);
}

TEST_F(DetalleFacturador, TheRateAndPriceMenusApplyTheLinesDiscountAgain)
{
    Exec(QStringLiteral("INSERT IGNORE INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                        "(1, 'admin', 7, NULL, 20)"));
    struct Caso {
        const char* nombre;
        std::function<void(TFrmFacturador&)> accion;
        double unitario;
        double alicuota;
        quint8 tipoPrecio;
    } casos[] = {
        {"IVA 10,5 %", [](TFrmFacturador& v) { v.MTasasIVA->actions()[2]->trigger(); }, 100, 10.5, 2},
        {"IVA 27 %", [](TFrmFacturador& v) { v.MTasasIVA->actions()[4]->trigger(); }, 100, 27, 2},
        {"price Gremio", [](TFrmFacturador& v) { v.PopMPrecios->actions()[2]->trigger(); }, 80, 21, 3},
        {"price Costo", [](TFrmFacturador& v) { v.PopMPrecios->actions()[0]->trigger(); }, 60, 21, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 2, 100, 10}});
        IrA(0, ColCantidad);
        g.preguntas.clear();
        c.accion(v);
        const TRCompDetTmp& d = v.f.Detalles.front();
        EXPECT_DOUBLE_EQ(d.ImportePantallaunitarioSD, c.unitario);
        EXPECT_DOUBLE_EQ(d.PorcAlicuotaIVA, c.alicuota);
        EXPECT_EQ(d.TipoPrecio, c.tipoPrecio);
        EXPECT_DOUBLE_EQ(d.PorcDescuento, 10);
        EXPECT_DOUBLE_EQ(d.ImportePantalla, c.unitario * 2 * 0.9);
        EXPECT_TRUE(g.preguntas.isEmpty());
        EXPECT_EQ(v.Grd.Columna(), ColCantidad);
        EXPECT_FALSE(v.Grd.CambioDBGrid());
        EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT PorcDescuento FROM Tmp_ComprobanteDetalle WHERE "
                                                      "Id_TmpCompDet = %1")
                                           .arg(d.IdTmpCompDet)),
                         10);
    }
}

TEST_F(DetalleFacturador, TheGeneralDiscountSparesDirectivesAndDiscountedLines)
{
    struct Caso {
        double porc;
        bool acepta;
        std::vector<double> descuentos;
    } casos[] = {
        {10, true, {10, 5, 3}},           {0, true, {0, 0, 3}}, {-1, false, {0, 5, 3}}, {100.5, false, {0, 5, 3}},
        {std::nan(""), false, {0, 5, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porc);
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 1, 60, 5}, {"INSUMO-X", 9805, 1, 9, 3, 77}});
        g.dichos.clear();
        EXPECT_EQ(trv::SetDtoGralEnDetalle(v.Grd, c.porc), c.acepta);
        EXPECT_EQ(g.dichos.isEmpty(), c.acepta);
        const QList<qint64> ids = IdsLineas();
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT PorcDescuento FROM Tmp_ComprobanteDetalle WHERE "
                                                          "Id_TmpCompDet = %1")
                                               .arg(ids[i])),
                             c.descuentos[size_t(i)])
                << i;
    }
}

TEST_F(DetalleFacturador, TheCodeEntryStepTakesKnownCodesAndTellsTheUnknown)
{
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({});
    struct Caso {
        QString codigo;
        double cantidad;
        bool toma;
    } casos[] = {
        {QStringLiteral("TAL-800"), 1, true},
        {QStringLiteral("NO-EXISTE"), 1, false},
        {QStringLiteral("AB'%\\"), 1, false},
        {QStringLiteral("TAL-800"), 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        g.dichos.clear();
        EXPECT_EQ(InsertarArticuloPorCodigo(v.Grd, c.codigo, c.cantidad), c.toma);
        if (!c.toma) {
            EXPECT_EQ(g.dichos.last(), QLatin1Char('"') + c.codigo +
                                           QStringLiteral("\". No se encuentra.\nDebe ingresar un Articulo existente"));
        }
    }
    QStringList cargadas;
    for (const TRCompDetTmp& d : v.f.Detalles)
        if (!DetalleVacio(d))
            cargadas << d.CodigoArticulo + QLatin1Char(' ') + QString::number(d.Cantidad);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("TAL-800 1"), QStringLiteral("TAL-800 3")}));
}

TEST_F(DetalleFacturador, InQuantityCheckTheFirstScanRestartsTheCount)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 5, 100}});
    v.ed.ModoEdicionFact = TMEFChkQuantity;
    Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    EXPECT_TRUE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("TAL-800"), 1));
    EXPECT_TRUE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("TAL-800"), 1));
    EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT SUM(Cantidad) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = "
                                                  "%1 AND Id_Articulo = 9801 AND Estado <> 22")
                                       .arg(v.ed.IdCompTmp())),
                     2);
    // A code of an article the voucher does not hold.
    g.dichos.clear();
    EXPECT_FALSE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("AMO-115N"), 1));
    EXPECT_EQ(g.dichos,
              QStringList{QStringLiteral("\"AMO-115N\". No se encuentra.\nDebe ingresar un Articulo existente")});
}

TEST_F(DetalleFacturador, TheVehiclesOfALineMatchItsQuantity)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"MOTO-110", 9820, 3, 1500000, 0, 0, 6}});
    const qint64 det = IdsLineas()[0];
    QString eleccion;
    QStringList pedidos;
    v.Ventanas.ElegirVehiculos = [&](const QString& titulo, bool alta, qint32 art, char estado,
                                     const QString& ids) -> std::optional<QString> {
        pedidos << QStringLiteral("%1|%2|%3|%4|%5").arg(titulo).arg(alta).arg(art).arg(QLatin1Char(estado)).arg(ids);
        return eleccion;
    };
    const auto vehiculos = [&] {
        return Valor<QString>(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(Id_Vehiculo ORDER BY Id_Vehiculo), '') FROM "
                                             "TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1 AND Id_TmpCompDet = %2")
                                  .arg(v.ed.IdCompTmp())
                                  .arg(det));
    };
    IrA(0, ColTieneVehiculo);
    // Two for three.
    eleccion = QStringLiteral("701,702");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral(
                            "La cantidad de Vehiculos seleccionados, difiere de la cantidad indicada para MOTO-110")});
    EXPECT_EQ(vehiculos(), QString());
    // Three.
    eleccion = QStringLiteral("701,702,703");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(vehiculos(), QStringLiteral("701,702,703"));
    EXPECT_EQ(v.f.Detalles.front().TieneVehiculo, QStringLiteral("Ok"));
    // Another choice drops the one left out.
    eleccion = QStringLiteral("701,703,704");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(vehiculos(), QStringLiteral("701,703,704"));
    EXPECT_EQ(pedidos.last(), QStringLiteral("Vehiculos sin Disponibles|0|9820|!|701,702,703"));
    // A list that is not ids changes nothing; an empty one neither.
    EXPECT_THROW(SetIdsVehiculos(v.ed, det, 9820, QStringLiteral("701) OR (1=1")), ErrorAlUsuario);
    SetIdsVehiculos(v.ed, det, 9820, QString());
    EXPECT_EQ(vehiculos(), QStringLiteral("701,703,704"));
    // The menu on the vehicle column of a vehicle line shows only its items.
    v.PopupMnDetallePopup();
    QStringList visibles;
    for (QAction* a : v.PopMDetalle->actions())
        if (a->isVisible() && !a->isSeparator())
            visibles << a->text();
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("Agregar Vehiculo"), QStringLiteral("Eliminar Vehiculo")}));
    EXPECT_FALSE(v.MIAddVehiculo->isEnabled());
    EXPECT_TRUE(v.MIDelVehiculo->isEnabled());
    // A line that is not a vehicle.
    Lineas({{"TAL-800", 9801, 1, 100}});
    g.dichos.clear();
    IrA(0, ColTieneVehiculo);
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("El Artículo \"TAL-800\" no es un Vehículo")});
}

TEST_F(DetalleFacturador, TheLineMenuOffersActiveRatesAndTheCommandsOfTheLine)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}});
    IrA(0, ColCantidad);
    v.PopupMnDetallePopup();
    QStringList tasas;
    for (QAction* a : v.MTasasIVA->actions())
        if (a->isVisible())
            tasas << a->text();
    // Rate 1 is not offered in sales, rate 9 is inactive.
    EXPECT_EQ(tasas, (QStringList{QStringLiteral("0%"), QStringLiteral("10,5%"), QStringLiteral("21%"),
                                  QStringLiteral("27%"), QStringLiteral("5%")}));
    EXPECT_EQ(v.PopMPrecios->actions()[1]->text(), QStringLiteral("Público"));
    EXPECT_TRUE(v.Eliminartem1->isEnabled());
    EXPECT_FALSE(v.AplicarDescuentoalItem1->isEnabled());
    EXPECT_TRUE(v.ABMdelArtculoABM->isEnabled());
    EXPECT_FALSE(v.MIDelLote->isVisible());
    EXPECT_FALSE(v.MIAddVehiculo->isVisible());
    v.MyQCompDetTMPAfterScroll();
    EXPECT_TRUE(v.MTasasIVA->actions()[3]->isChecked());
    EXPECT_TRUE(v.PopMPrecios->actions()[1]->isChecked());
    // In the last column the discount is offered, not the delete.
    IrA(0, ColImportePantalla);
    v.PopupMnDetallePopup();
    EXPECT_FALSE(v.Eliminartem1->isEnabled());
    EXPECT_TRUE(v.AplicarDescuentoalItem1->isEnabled());
}

TEST_F(DetalleFacturador, TheCustomersModelChangesTheUnitAmountsOnce)
{
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({{"TAL-800", 9801, 1, 121}, {"AMO-115N", 9803, 1, 60.5}});
    // From B to A: VAT out of every live line.
    v.ed.ModeloInic = 2;
    v.f.Cab.CodCondIVA = 2;
    const TCambioModelo r = CambioModeloIVA(v.Grd);
    EXPECT_TRUE(r.Cambio);
    EXPECT_EQ(r.IdPtoVtaExportacion, 0);
    EXPECT_EQ(v.ed.ModeloInic, 1);
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
    EXPECT_DOUBLE_EQ(v.f.Detalles[1].ImportePantallaunitarioSD, 50);
    // The same model again changes nothing.
    EXPECT_FALSE(CambioModeloIVA(v.Grd).Cambio);
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
    // To E: only the point of sale.
    v.f.Cab.CodCondIVA = 10;
    const TCambioModelo e = CambioModeloIVA(v.Grd);
    EXPECT_TRUE(e.Cambio);
    EXPECT_EQ(e.IdPtoVtaExportacion, GetIdPtoVtaFacturacionFEx());
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
}

TEST_F(DetalleFacturador, TheCUITFieldKeepsDigitsOrAValidNumber)
{
    TFrmFacturador& v = Abrir();
    struct Caso {
        quint8 tipoDoc;
        const char* escrito;
        const char* queda;
        bool avisa;
    } casos[] = {
        {96, "28.456.123x", "28456123", false},
        {80, "30711234566", "30-71123456-6", false},
        {80, "30-7112A456-6", nullptr, true},
        {99, "cualquiera", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        v.f.Cab.TipoDocEmpresa = c.tipoDoc;
        v.f.Cab.CUIT = QStringLiteral("20-00000000-1");
        g.dichos.clear();
        v.DBEditCUIT->setText(QLatin1String(c.escrito));
        v.CuitExit();
        EXPECT_EQ(v.f.Cab.CUIT, c.queda ? QLatin1String(c.queda) : QStringLiteral("20-00000000-1"));
        EXPECT_EQ(g.dichos.size(), c.avisa ? 1 : 0);
        if (c.avisa) {
            EXPECT_EQ(g.dichos.first(), QStringLiteral("El Nro.de C.U.I.T. no es válido."));
        }
    }
}
