// The company and the article into the editor's work voucher, and the upkeep
// of its work rows, on the real server with seeded articles, prices, a
// special price list, lots and serial numbers.
#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpDatos.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

using namespace trv;
using namespace trv::test;

namespace {

constexpr quint8 kFacturaA = 12;

// One seeded company serves the whole suite, with a new session for each test. A test that changes
// a branch, an article or a past purchase therefore has to undo it; work rows need no such care,
// as each editor has its own work id.
class FactAuxAsignar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The extra seed file adds to the demo month the articles, lists and lots that the tests
        // name by number.
        schema = new QString(FreshCompany(QStringLiteral("asignar"), true,
                                          {QStringLiteral("tests/invoicing/seeds/articulos-directivas.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { Conectar(); }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        // Checked before the module is released, because closing the connection would itself free
        // the locks and hide one that was left behind.
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
    }
    // Kept apart from SetUp so that a test can release the module and connect again after changing
    // a setting of the branch.
    static void Conectar()
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // A new work voucher of a sales invoice A in pesos with one empty line.
    void Nuevo(TEditorFacturador& ed, TComprobanteTmp& f)
    {
        // The work row comes first, as its id is what the voucher is loaded by. The header values
        // set afterwards live in memory only, until a function under test saves them.
        ed.InsertNuevoTMP();
        ASSERT_TRUE(CargarComprobanteTmp(ed.IdCompTmp(), f));
        f.Cab.Tipo = kFacturaA;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Detalles.push_back(TRCompDetTmp());
        // Index of the current line, counted from 0. InicDetalle fills the line it points at, so
        // it must be moved with each line added.
        f.Actual = int(f.Detalles.size()) - 1;
    }
    TRCompTmp CabeceraGuardada(qint64 id)
    {
        // Reads the saved header back from the table, to compare it with the one in memory. A
        // missing row gives an empty header, and the checks on its values then fail.
        QSqlQuery q = Conexion().query(ColumnasCompTmp().selectPorClave(id));
        TRCompTmp c;
        if (q.next())
            ColumnasCompTmp().leer(q.record(), c);
        return c;
    }
    static TRArticulo Art(qint32 id)
    {
        // Loads the seeded article by id. If it isn't found the test is marked as failed but goes
        // on, since a function with a result can't use ASSERT.
        TRArticulo a;
        EXPECT_TRUE(GetRArticulo(ArtOrdXId, id, a));
        return a;
    }
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
    qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }
    static QString* schema;
};
QString* FactAuxAsignar::schema = nullptr;

// Services that pick what a test scripts and count what they were asked.
class ServiciosGuion : public TServiciosFacturador {
public:
    bool hayElector = true;
    // The answers in the order in which they are given; an entry without value stands for a picker
    // closed with no choice.
    std::vector<std::optional<quint8>> tipos;
    int preguntas = 0;
    bool HayElectorTipoPrecio() const override { return hayElector; }
    std::optional<quint8> ElegirTipoPrecio() override
    {
        // The count goes up only while scripted answers remain. After that each question gets type
        // 2 without being counted, so a caller that keeps asking comes to an end.
        return preguntas < int(tipos.size()) ? tipos[size_t(preguntas++)] : std::optional<quint8>(2);
    }
    int codigosPedidos = 0;
    std::optional<QString> ElegirCodigoProveedor(qint32) override
    {
        // Counted, so a test can show that the supplier's code was not asked at all.
        ++codigosPedidos;
        return QStringLiteral("HA-650");
    }
    QList<qint32> mensajes;
    void MostrarMensajesArticulo(qint32 IdArticulo) override { mensajes << IdArticulo; }
    std::optional<TRecargoCobroMixto> recargo;
    // Left empty unless a test fills it, which stands for a mixed payment that hasn't been chosen.
    std::optional<TRecargoCobroMixto> RecargoCobroMixto() override { return recargo; }
};

// The voucher's form as the editor leaves it while it is open: chosen and
// printing the variables named; forgotten at the end.
class FormularioElegido {
public:
    // Writes the names into the global form register starting at item 1, and marks the form as
    // determined last, once the register is complete.
    explicit FormularioElegido(const QStringList& variables)
    {
        VaciarRegistroFormulario(RegistroFormulario);
        int i = 1;
        for (const QString& v : variables)
            RegistroFormulario.Items[i++].Caption = v;
        FormularioEnCurso().Determinado = true;
    }
    // The register and the mark are global, so they are reset here even if a test leaves early;
    // otherwise the next one would start with a form chosen.
    ~FormularioElegido()
    {
        FormularioEnCurso().Determinado = false;
        VaciarRegistroFormulario(RegistroFormulario);
    }
    // A copy would have a destructor of its own and would empty the global register while the
    // first object is still in use.
    FormularioElegido(const FormularioElegido&) = delete;
    FormularioElegido& operator=(const FormularioElegido&) = delete;
};

} // namespace

// Checks how the customer's document is written in the header, and that the header in memory and
// the saved one agree.
TEST_F(FactAuxAsignar, EmpresaEnLaCabecera)
{
    struct Caso {
        const char* nombre;
        qint32 empresa; // 0: a walk-in customer
        quint8 tipoDoc;
        QString cuit;
        QString cuitEsperado;
        QString codigo;
        quint8 condIva;
        quint16 pais;
        quint8 provincia;
        double recargo;
    };
    // A CUIT or CUIL of eleven digits gets its dashes after the second and the tenth, so
    // 30711234566 becomes 30-71123456-6. A DNI loses its dots, and any other document stays as
    // typed. Without a company the header still gets a VAT condition, a country and a province.
    const Caso casos[] = {
        {"CUIT sin guiones", 2, 80, QStringLiteral("30711234566"), QStringLiteral("30-71123456-6"), QStringLiteral("2"),
         2, 200, 4, 0},
        {"CUIL", 2, 86, QStringLiteral("20284567893"), QStringLiteral("20-28456789-3"), QStringLiteral("2"), 2, 200, 4,
         0},
        {"DNI con puntos", 3, 96, QStringLiteral("28.456.789"), QStringLiteral("28456789"), QStringLiteral("3"), 7, 200,
         4, 0},
        {"otro documento", 3, 99, QStringLiteral("PAS-99.1"), QStringLiteral("PAS-99.1"), QStringLiteral("3"), 7, 200,
         4, 0},
        {"con recargo", 2, 80, QStringLiteral("30711234566"), QStringLiteral("30-71123456-6"), QStringLiteral("2"), 2,
         200, 4, 10},
        {"CUIT vacío", 2, 80, QString(), QString(), QStringLiteral("2"), 2, 200, 4, 0},
        {"sin empresa", 0, 0, QString(), QString(), QString(), 1, 200, 4, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(TFFactArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        ed.DivisaAlFact = 'P';
        TREmpresa e;
        if (c.empresa) {
            // Starts from the real company and replaces only what the case is about, so the code,
            // country and province expected are those of the stored record.
            e = Empresa(c.empresa);
            e.TipoDocumento = c.tipoDoc;
            e.CUIT = c.cuit;
            e.Recargo = c.recargo;
        }
        AsignarEmpresaACompTMP(ed, f, e);
        const TRCompTmp g = CabeceraGuardada(ed.IdCompTmp());
        // The same expectations are run on both, so a value set in memory but not saved, or the
        // reverse, shows up.
        const TRCompTmp* cabeceras[] = {&f.Cab, &g};
        for (const TRCompTmp* h : cabeceras) {
            EXPECT_EQ(h->CUIT, c.cuitEsperado);
            EXPECT_EQ(h->CodEmpresa, c.codigo);
            EXPECT_EQ(h->IdEmpresa, c.empresa);
            EXPECT_EQ(h->CodCondIVA, c.condIva);
            EXPECT_EQ(h->IdPais, c.pais);
            EXPECT_EQ(h->CodProv, c.provincia);
            EXPECT_DOUBLE_EQ(h->PorcRecargo, c.recargo);
            EXPECT_EQ(h->DivisaComprobante, 'P');
        }
        // For the walk-in customer the name must be empty, not left over from an earlier one.
        EXPECT_EQ(g.EmpresaNombre, c.empresa == 0 ? QString() : e.Nombre.str());
    }
}

TEST_F(FactAuxAsignar, SinEmpresaTomaElClientePorDefectoDeLaSucursal)
{
    // Reconnecting after this change makes the session start from the new default customer.
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET Id_ClientePorDefault = 3 WHERE Id_Sucursal = 1"));
    LiberarDataModule();
    Conectar();
    TEditorFacturador ed(TFFactArticulos);
    TComprobanteTmp f;
    Nuevo(ed, f);
    AsignarEmpresaACompTMP(ed, f, TREmpresa());
    // Undone before the checks, as the suite shares the row. The open session was made while the
    // setting was in place.
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET Id_ClientePorDefault = NULL WHERE Id_Sucursal = 1"));
    // The editor's own company changes too, not just the header, although an empty company was
    // passed in.
    EXPECT_EQ(ed.Emp.IdEmpresa, 3);
    const TRCompTmp g = CabeceraGuardada(ed.IdCompTmp());
    EXPECT_EQ(g.IdEmpresa, 3);
    EXPECT_EQ(g.CodEmpresa, QStringLiteral("3"));
    EXPECT_EQ(g.EmpresaNombre, QStringLiteral("PEREYRA MARIA LAURA"));
    EXPECT_EQ(g.CUIT, QStringLiteral("27-31456987-9"));
}

// A customer whose texts are longer than the work header's columns (the
// cooperative's name of 43 characters, the builder's carrier of 25) is taken
// with what the header holds, instead of failing the statement.
TEST_F(FactAuxAsignar, TextosLargosDeLaEmpresaEntranRecortados)
{
    // The texts expected are already cut: 40 characters of the name and 20 of the carrier. A null
    // carrier means that it is not compared for that company.
    const struct {
        qint32 empresa;
        const char* nombre;
        const char* expreso;
    } casos[] = {
        {5, "COOPERATIVA DE VIVIENDA LOS ALGARROBOS L", nullptr},
        {1, "CONSTRUCTORA MEDITERRANEA S.R.L.", "Transporte Sierras C"},
    };
    for (const auto& c : casos) {
        TEditorFacturador ed(TFNPedidoArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        const TREmpresa e = Empresa(c.empresa);
        // Guards the test itself: if the demo texts became short enough to fit, the case would
        // pass without proving anything.
        ASSERT_TRUE(e.Nombre.str().size() > 40 || e.Expreso.str().size() > 20) << c.empresa;
        AsignarEmpresaACompTMP(ed, f, e);
        const TRCompTmp g = CabeceraGuardada(ed.IdCompTmp());
        EXPECT_EQ(g.IdEmpresa, c.empresa);
        // Both names expected fit in 40 characters, so the cut here changes nothing; it only
        // states the limit.
        EXPECT_EQ(g.EmpresaNombre.toStdString(), std::string(c.nombre).substr(0, 40));
        if (c.expreso) {
            EXPECT_EQ(g.Expreso.toStdString(), c.expreso);
        }
    }
}

TEST_F(FactAuxAsignar, TipoDePrecioDeLaCabecera)
{
    ServiciosGuion s;
    // The first time the picker is closed without choosing, the second time type 3 is chosen.
    s.tipos = {std::nullopt, 3};
    {
        TEditorFacturador ed(TFFactArticulos);
        ed.SetServicios(&s);
        TComprobanteTmp f;
        Nuevo(ed, f);
        TREmpresa e = Empresa(2);
        AsignarTipoPrecioACompTMP(ed, f, e);
        // This customer has a price type of its own, so the header takes it and nobody is asked.
        EXPECT_EQ(CabeceraGuardada(ed.IdCompTmp()).PrecioSeleccionado, 2);
        EXPECT_EQ(s.preguntas, 0);
        // A customer that asks: the picker is shown again until a type is chosen.
        e.TipoPrecio = TPrecioPreguntar;
        AsignarTipoPrecioACompTMP(ed, f, e);
        EXPECT_EQ(CabeceraGuardada(ed.IdCompTmp()).PrecioSeleccionado, 3);
        // Two questions: the one left without an answer and the one that gave 3.
        EXPECT_EQ(s.preguntas, 2);
        // Without a picker the header is refused and keeps its type.
        s.hayElector = false;
        EXPECT_THROW(AsignarTipoPrecioACompTMP(ed, f, e), ErrorAlUsuario);
        // The refusal comes before the header is touched, so the type from the previous call is
        // still saved.
        EXPECT_EQ(CabeceraGuardada(ed.IdCompTmp()).PrecioSeleccionado, 3);
    }
    {
        // A purchase uses the cost whatever type the company has; the same customer gave type 2 on
        // the sales side.
        TEditorFacturador ed(TFFCompraArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        AsignarTipoPrecioACompTMP(ed, f, Empresa(2));
        EXPECT_EQ(CabeceraGuardada(ed.IdCompTmp()).PrecioSeleccionado, TPrecioCosto);
    }
}

TEST_F(FactAuxAsignar, ArticuloYSuPrecioEnLaLinea)
{
    // The original is the article's price in its own currency and before any surcharge. The base
    // is what the line starts from once the surcharge, the special list and the currency have been
    // applied.
    struct Caso {
        const char* nombre;
        qint32 art;
        double recargo;
        qint32 lista;
        quint8 tipoPrecio;
        double original, base;
        bool yaAplico;
        bool aviso;
    };
    // With 10 % the price of 100 becomes 110, but if the special list has the article its 95 is
    // used and not raised again. An article missing from the list falls back to the surcharge, 30
    // to 33. The last two types have no price column: both prices stay at 0, and a notice is
    // returned in place of an exception.
    const Caso casos[] = {
        {"precio público", 9101, 0, 0, 2, 100, 100, true, false},
        {"recargo del cliente", 9101, 10, 0, 2, 100, 110, true, false},
        {"lista especial reemplaza el recargado", 9101, 10, 91, 2, 100, 95, true, false},
        {"lista especial sin el artículo", 9104, 10, 91, 2, 30, 33, true, false},
        {"precio gremio", 9101, 0, 0, 3, 90, 90, true, false},
        {"en dólares a pesos, 3 decimales", 9102, 0, 0, 2, 12.3456, 18370.253, true, false},
        {"compuesto a precio 0 toma sus insumos", 9103, 0, 0, 2, 230, 230, true, false},
        {"no se factura", 9106, 0, 0, 2, 50, 0, true, false},
        {"tipo que nombra otra columna", 9101, 0, 0, 9, 0, 0, false, true},
        {"tipo que trae SQL", 9101, 0, 0, 10, 0, 0, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(TFFactArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        f.Cab.PorcRecargo = c.recargo;
        f.Cab.PrecioSeleccionado = c.tipoPrecio;
        // The special list is read from the editor's company, while the surcharge and the price
        // type come from the header.
        ed.Emp.IdListaEspecial = c.lista;
        const QStringList avisos = InicDetalle(ed, f, Art(c.art));
        const TRCompDetTmp& d = f.Detalles.back();
        EXPECT_EQ(d.IdArticulo, c.art);
        EXPECT_EQ(d.TipoPrecio, c.tipoPrecio);
        EXPECT_EQ(d.TipoPrecioOriginal, c.tipoPrecio);
        EXPECT_NEAR(d.PrecioOriginalArticulo, c.original, 1e-9);
        EXPECT_NEAR(d.PrecioBase, c.base, 1e-9);
        // True even when the surcharge is 0: it tells that the step was done, not that the price
        // changed. It stays false for the two price types that were refused.
        EXPECT_EQ(f.Estado.YaAplicoRecargo, c.yaAplico);
        EXPECT_TRUE(d.Inicializo);
        // The notice is returned to the caller, and it is the only one expected; the other cases
        // give an empty list.
        EXPECT_EQ(avisos, c.aviso ? QStringList{MensajeTipoPrecioSinColumna(c.tipoPrecio)} : QStringList());
        EXPECT_EQ(ed.Art.IdArticulo, c.art);
    }
    // The seven seeded articles are still there after the case whose price type carries SQL.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Id_Articulo BETWEEN 9101 AND 9107")), 7);
}

TEST_F(FactAuxAsignar, ColumnasQueElArticuloEscribe)
{
    ServiciosGuion s;
    TEditorFacturador ed(TFFactArticulos);
    ed.SetServicios(&s);
    TComprobanteTmp f;
    Nuevo(ed, f);
    f.Cab.PrecioSeleccionado = 2;
    // The register has to hold the supplier's code before InicDetalle runs, since that is what
    // makes it ask for the code.
    const FormularioElegido form({QStringLiteral("DescripcionRn"), QStringLiteral("CodArtProveedorRn")});
    InicDetalle(ed, f, Art(9101));
    // This reference is read only up to the next line added, because adding one may move the lines
    // in memory.
    const TRCompDetTmp& d = f.Detalles.back();
    EXPECT_EQ(d.CodigoArticulo, QStringLiteral("TAL-650"));
    EXPECT_EQ(d.CodigoArticuloAnterior, QStringLiteral("TAL-650"));
    EXPECT_EQ(d.Descripcion, QStringLiteral("Taladro percutor 650 W"));
    EXPECT_EQ(d.Marca, QStringLiteral("BOSCH"));
    EXPECT_EQ(d.Unidades, QStringLiteral("Un"));
    EXPECT_EQ(d.IdUnidad, 7);
    EXPECT_EQ(d.RubroComision, 'A');
    EXPECT_EQ(d.DivisaArticulo, 'P');
    EXPECT_DOUBLE_EQ(d.CotizacionDivisa, 1);
    EXPECT_DOUBLE_EQ(d.CostoNeto, 60);
    EXPECT_DOUBLE_EQ(d.PorcDescuento, 5); // the article's fixed discount
    // The fixed discount of 5 was filled in, yet the line isn't marked as having one.
    EXPECT_FALSE(d.YaTieneDescuento);
    EXPECT_DOUBLE_EQ(d.RecargoPublico, 35);
    EXPECT_DOUBLE_EQ(d.PesoOriginal, 1.8);
    EXPECT_EQ(d.IdProveedor, 12);
    EXPECT_TRUE(d.AfectaStock);
    EXPECT_TRUE(d.UsaLotesSeries);
    // The scripted answer of the service, not a value of the article.
    EXPECT_EQ(d.CodigoArticuloProveedor, QStringLiteral("HA-650"));
    EXPECT_EQ(d.Cantidad, 1);
    EXPECT_EQ(d.IdTmpComp, ed.IdCompTmp());

    // The composite kit costs what its components cost; the descriptive
    // installation carries no fixed taxes.
    f.Detalles.push_back(TRCompDetTmp());
    // Without moving the current line, the call would write over the line of the previous article.
    f.Actual = 1;
    InicDetalle(ed, f, Art(9103));
    // The sum of the costs of the components, as with the sale price of the same kit in the price
    // test.
    EXPECT_DOUBLE_EQ(f.Detalles[1].CostoNeto, 132);
    f.Detalles.push_back(TRCompDetTmp());
    f.Actual = 2;
    InicDetalle(ed, f, Art(9106));
    // For an article that isn't invoiced the fixed taxes must be 0, while its unit is still taken
    // over.
    EXPECT_TRUE(f.Detalles[2].NoFacturar);
    EXPECT_DOUBLE_EQ(f.Detalles[2].ImporteImpInternoFijoBase, 0);
    EXPECT_DOUBLE_EQ(f.Detalles[2].ImporteRetencionunitaria, 0);
    EXPECT_EQ(f.Detalles[2].Unidades, QStringLiteral("Kg"));

    // A line without article keeps its defaults.
    f.Detalles.push_back(TRCompDetTmp());
    f.Actual = 3;
    InicDetalle(ed, f, TRArticulo());
    // The article id is 0, but type, unit and VAT have usable values, so a line typed by hand can
    // be calculated: 21 % on the full amount. It counts as initialised like any other line.
    const TRCompDetTmp& v = f.Detalles[3];
    EXPECT_EQ(v.IdArticulo, 0);
    EXPECT_EQ(v.TipoArticulo, 1);
    EXPECT_EQ(v.IdTasaIva, 5);
    EXPECT_DOUBLE_EQ(v.PorcAlicuotaIVA, 21);
    EXPECT_DOUBLE_EQ(v.PorcGravadoIVA, 100);
    EXPECT_EQ(v.IdUnidad, 7);
    EXPECT_TRUE(v.PuedeSuperarCantidad);
    EXPECT_TRUE(v.Inicializo);
}

// Asking stops the user, so the code is requested only when the chosen form has the variable that
// prints it.
TEST_F(FactAuxAsignar, ElCodigoDelProveedorSePideSoloSiElFormularioLoImprime)
{
    struct Caso {
        const char* nombre;
        bool hayFormulario;
        QStringList variables;
        int pedidos;
    };
    const Caso casos[] = {
        {"formulario con el código del proveedor", true, {QStringLiteral("CodArtProveedorRn")}, 1},
        {"formulario sin él", true, {QStringLiteral("DescripcionRn"), QStringLiteral("CodigoArticuloRn")}, 0},
        {"sin formulario elegido", false, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServiciosGuion s;
        TEditorFacturador ed(TFFactArticulos);
        ed.SetServicios(&s);
        TComprobanteTmp f;
        Nuevo(ed, f);
        f.Cab.PrecioSeleccionado = 2;
        {
            // Optional because one case has no form at all. The inner block ends its life right
            // after InicDetalle, which resets the global register before the next case.
            std::optional<FormularioElegido> form;
            if (c.hayFormulario)
                form.emplace(c.variables);
            InicDetalle(ed, f, Art(9101));
        }
        EXPECT_EQ(s.codigosPedidos, c.pedidos);
        // A code that wasn't asked for stays empty; the line is otherwise filled as usual.
        EXPECT_EQ(f.Detalles.back().CodigoArticuloProveedor, c.pedidos ? QStringLiteral("HA-650") : QString());
        EXPECT_EQ(f.Detalles.back().IdArticulo, 9101);
    }
}

// Article 9105 has no price of its own: its base is a percentage of the lines already saved for
// the same work voucher.
TEST_F(FactAuxAsignar, RecargoComoPorcentajeDeLasLineas)
{
    struct Caso {
        const char* nombre;
        qint32 lista;
        double base;
    };
    // 10 % of 200 (lines of goods and services; an expense line and a deleted
    // line do not count); the special list's 15 replaces the percentage.
    const Caso casos[] = {{"porcentaje del artículo", 0, 20}, {"porcentaje de la lista especial", 91, 30}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(TFFactArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        const QString id = QString::number(ed.IdCompTmp());
        // Four lines: goods at 2 x 50, a service at 100, an expense at 500 and a deleted line of
        // 1000 in state 22. They are inserted in the table because the totals are taken from
        // there, not from the lines in memory.
        Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, TipoArticulo, Cantidad, "
                                       "TotalSinImpuestoIncluidoFinal, TotalImpuestoIncluidoFinal, Estado) VALUES "
                                       "(%1, 1, 2, 50, 60.5, 20), (%1, 2, 1, 100, 121, 20), (%1, 3, 1, 500, 605, 20), "
                                       "(%1, 1, 1, 1000, 1210, 22)")
                            .arg(id));
        // Without tax and for all types: 2 x 50 + 100 + 500 = 700. The deleted line is left out.
        EXPECT_DOUBLE_EQ(GetTotalDetalle(ed, false), 700);
        // With tax and for types 1 and 2 alone: 2 x 60.5 + 121 = 242. The unit amounts are
        // multiplied by the quantity.
        EXPECT_DOUBLE_EQ(GetTotalDetalle(ed, true, SetOfByte({1, 2})), 242);
        f.Cab.PrecioSeleccionado = 2;
        ed.Emp.IdListaEspecial = c.lista;
        InicDetalle(ed, f, Art(9105));
        EXPECT_NEAR(f.Detalles.back().PrecioBase, c.base, 1e-9);
        // The line keeps the article's own 10 even when the list's 15 was used for the amount.
        EXPECT_DOUBLE_EQ(f.Detalles.back().Porcentaje, 10);
    }
}

// InsertLotaSeries replaces the lots and serial numbers of a line with the two lists given. The
// test covers the normal case, lists that are refused, and a failure at each of its four
// statements.
TEST_F(FactAuxAsignar, LotesYSeriesDeUnaLinea)
{
    TEditorFacturador ed(TFFactArticulos);
    TComprobanteTmp f;
    Nuevo(ed, f);
    const QString id = QString::number(ed.IdCompTmp());
    // The line gets a fixed id so that the calls and the queries below can name it.
    Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpCompDet, Id_TmpComp, Id_Articulo, "
                                   "Cantidad, Estado) VALUES (88001, %1, 9101, 2, 20)")
                        .arg(id));
    // Gives one column of the line's rows as a sorted text joined by commas. ORDER BY 1 sorts by
    // whatever expression was asked for, so the result doesn't hang on the order of insertion.
    const auto filas = [&](const QString& tabla, const QString& col) {
        QSqlQuery q = Conexion().query(
            QStringLiteral("SELECT %1 FROM %2 WHERE Id_TmpComp = %3 AND Id_TmpCompDet = 88001 ORDER BY 1")
                .arg(col, tabla, id));
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l.join(QLatin1Char(','));
    };
    InsertLotaSeries(ed, 88001, QStringLiteral("9601,9602"), QStringLiteral("9702"));
    // Only ids were passed in; the lot's text is looked up and stored next to them, and likewise
    // the serial number below.
    EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotes"), QStringLiteral("CONCAT(Id_Lote, ':', Lote)")),
              QStringLiteral("9601:L-2611-A,9602:L-2611-B"));
    EXPECT_EQ(
        filas(QStringLiteral("TMP_CompDetalleLotesSeries"), QStringLiteral("CONCAT(Id_LoteSerie, ':', NroSerie)")),
        QStringLiteral("9702:SN-650-0002"));

    // Anything but ids and commas is refused before anything is removed.
    const QString malas[] = {QStringLiteral("9601;DELETE FROM Articulos_Lotes"),
                             QStringLiteral("9601) OR (1=1"),
                             QStringLiteral("9601,"),
                             QStringLiteral(" 9601"),
                             QStringLiteral("9601,-2"),
                             QStringLiteral("0x2599")};
    // Each text is tried as the list of lots and then as the list of series. In the second call
    // the lots are valid, so finding both 9601 and 9602 afterwards shows that both lists are
    // checked before the first delete.
    for (const QString& m : malas) {
        SCOPED_TRACE(m.toStdString());
        EXPECT_THROW(InsertLotaSeries(ed, 88001, m, QString()), ErrorAlUsuario);
        EXPECT_THROW(InsertLotaSeries(ed, 88001, QStringLiteral("9601"), m), ErrorAlUsuario);
        EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotes"), QStringLiteral("Id_Lote")),
                  QStringLiteral("9601,9602"));
        EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotesSeries"), QStringLiteral("Id_LoteSerie")),
                  QStringLiteral("9702"));
    }
    // The article's own lots are still the two seeded ones, so the statement inside the first text
    // was not run.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Articulos_Lotes")), 2);

    // A failure at any statement leaves the line's lots and series as they were.
    const std::pair<const char*, const char*> puntos[] = {{"DELETE", "TMP_CompDetalleLotes"},
                                                          {"INSERT", "TMP_CompDetalleLotes"},
                                                          {"DELETE", "TMP_CompDetalleLotesSeries"},
                                                          {"INSERT", "TMP_CompDetalleLotesSeries"}};
    for (const auto& [verbo, tabla] : puntos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(verbo), QLatin1String(tabla)).toStdString());
        InyectarFalla(QLatin1String(verbo), QLatin1String(tabla));
        // The ids differ from the stored ones, so any part of the change that survived the failure
        // would be seen.
        EXPECT_THROW(InsertLotaSeries(ed, 88001, QStringLiteral("9602"), QStringLiteral("9701")), DbError);
        // Removed before the reads below, so that nothing armed is left for the next pass.
        QuitarFallasInyectadas();
        EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotes"), QStringLiteral("Id_Lote")),
                  QStringLiteral("9601,9602"));
        EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotesSeries"), QStringLiteral("Id_LoteSerie")),
                  QStringLiteral("9702"));
    }
    // Line 0 does nothing.
    InsertLotaSeries(ed, 0, QStringLiteral("9601"), QString());
    EXPECT_EQ(filas(QStringLiteral("TMP_CompDetalleLotes"), QStringLiteral("Id_Lote")), QStringLiteral("9601,9602"));
}

// A cancelled voucher must vanish from seven work tables while the work of another editor stays.
// The second half shows that the deletes are undone together when the last one fails.
TEST_F(FactAuxAsignar, CancelarBorraLasSieteTablasYReservaOtroId)
{
    TEditorFacturador ed(TFFactArticulos);
    TComprobanteTmp f;
    Nuevo(ed, f);
    // A second editor with rows in the same tables serves as control: a delete without its
    // condition would empty its rows too.
    TEditorFacturador otro(TFFactArticulos);
    otro.InsertNuevoTMP();
    // These five share the column Id_TmpComp. The mixed payment table calls it Id_CompTmp and is
    // handled apart, and the header's own table, which InsertNuevoTMP has already filled, makes
    // seven.
    const QStringList tablas{QStringLiteral("Tmp_ComprobanteDetalle"), QStringLiteral("TMP_CompDetalleLotes"),
                             QStringLiteral("TMP_CompDetalleLotesSeries"), QStringLiteral("TMP_TasasIVA"),
                             QStringLiteral("TMP_CompOtrosTributos")};
    for (qint64 w : {ed.IdCompTmp(), otro.IdCompTmp()}) {
        for (const QString& t : tablas)
            Conexion().exec(QStringLiteral("INSERT INTO %1 (Id_TmpComp) VALUES (%2)").arg(t).arg(w));
        Conexion().exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp) VALUES (%1)").arg(w));
    }
    // Kept because the call below gives the editor another id.
    const qint64 viejo = ed.IdCompTmp();
    ed.InicializoComp = true;
    // True as third argument reserves a new work id after the delete, so the editor can start the
    // next voucher at once.
    CancelarComprobante(ed, f, true);
    EXPECT_FALSE(ed.InicializoComp);
    EXPECT_NE(ed.IdCompTmp(), viejo);
    EXPECT_GT(ed.IdCompTmp(), 0);
    // The voucher in memory must carry the new id; with the old one its lines would be saved under
    // a voucher that no longer exists.
    EXPECT_EQ(f.Cab.IdTmpComp, ed.IdCompTmp());
    for (const QString& t : tablas + QStringList{QStringLiteral("Tmp_Comprobante")}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2").arg(t).arg(viejo)), 0);
        // One row for the other editor, in each of the tables.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2").arg(t).arg(otro.IdCompTmp())),
                  1);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(viejo)), 0);
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(otro.IdCompTmp())),
        1);
    // The new id isn't just a number: its header row already exists.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(ed.IdCompTmp())),
              1);

    // A failure at the last delete leaves every row of the work id.
    TComprobanteTmp g;
    for (const QString& t : tablas)
        Conexion().exec(QStringLiteral("INSERT INTO %1 (Id_TmpComp) VALUES (%2)").arg(t).arg(ed.IdCompTmp()));
    // The mixed payment table is the last to be emptied, so by then the other deletes have been
    // run. The fault is on the statement, and needs no row in that table.
    InyectarFalla(QStringLiteral("DELETE"), QStringLiteral("TMP_CompCobroMixto"));
    // With false no new id is reserved, so the editor's id is still the one to look for in the
    // checks below.
    EXPECT_THROW(CancelarComprobante(ed, g, false), DbError);
    for (const QString& t : tablas + QStringList{QStringLiteral("Tmp_Comprobante")})
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2").arg(t).arg(ed.IdCompTmp())), 1)
            << t.toStdString();
}

TEST_F(FactAuxAsignar, TodasLasLineasPendientes)
{
    struct Caso {
        quint8 tipo;
        bool bajaSoloConRemito;
        bool pendiente;
    };
    // Types 6, 95, 126 and 25 leave their lines pending by themselves. Type 12, the sales invoice,
    // does so only when stock goes down with the delivery note alone, and type 22 doesn't without
    // that setting.
    const Caso casos[] = {{6, false, true},   {95, false, true}, {126, false, true}, {25, false, true},
                          {12, false, false}, {12, true, true},  {22, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1, baja con remito %2").arg(c.tipo).arg(c.bajaSoloConRemito).toStdString());
        TEditorFacturador ed(TFFactArticulos);
        TComprobanteTmp f;
        Nuevo(ed, f);
        // Both lines start with nothing pending, so the total afterwards is either 4 + 2.5 = 6.5
        // or still 0.
        Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Cantidad, Pendiente, Estado) "
                                       "VALUES (%1, 4, 0, 20), (%1, 2.5, 0, 20)")
                            .arg(ed.IdCompTmp()));
        SetDetalleTodosPendientes(ed, c.tipo, c.bajaSoloConRemito);
        EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT SUM(Pendiente) FROM Tmp_ComprobanteDetalle WHERE "
                                                      "Id_TmpComp = %1")
                                           .arg(ed.IdCompTmp())),
                         c.pendiente ? 6.5 : 0);
    }
}

TEST_F(FactAuxAsignar, CompraConElDescuentoCompuestoDeLaUltimaCompra)
{
    // Two earlier purchases from the same supplier, so that the latest has to be picked. Its
    // "10+5" is applied in steps: 60 less 10 % is 54, less 5 % is 51.3, which amounts to 14.5 %
    // and not 15.
    Conexion().exec(QStringLiteral(
        "INSERT INTO ComprobantesDetalles (Id_Comprobante, TipoComprobante, Fecha, Id_Empresa, Id_Articulo, Cantidad, "
        "Descuento, PorcDescuentoStr, NetoGravado, Estado) VALUES "
        "(9811, 26, '2026-11-02', 12, 9101, 10, 10, '10', 54, 20), "
        "(9812, 26, '2026-11-20', 12, 9101, 10, 14.5, '10+5', 51.3, 20)"));
    struct Caso {
        const char* nombre;
        bool compuesto;
        qint32 art;
        double base, porc;
        QString texto;
    };
    // With a previous purchase the line takes its net price, its percentage and its text. Article
    // 9104 was never bought from this supplier, so it starts at its cost of 12 without discount.
    // With the option off, the cost of 60 and the article's own fixed 5 are used.
    const Caso casos[] = {
        {"descuento compuesto de la última compra", true, 9101, 51.3, 14.5, QStringLiteral("10+5")},
        {"sin compra anterior del proveedor", true, 9104, 12, 0, QString()},
        {"sin descuento compuesto", false, 9101, 60, 5, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServiciosGuion s;
        TEditorFacturador ed(TFFCompraArticulos);
        ed.SetServicios(&s);
        ed.DescuentoCompuestoEnDetalle = c.compuesto;
        // The last purchase is looked up for the editor's company, so the supplier has to be set
        // before the line is filled.
        ed.Emp = Empresa(12);
        TComprobanteTmp f;
        Nuevo(ed, f);
        // Puts the cost type into the header, from which InicDetalle takes the type of the line.
        AsignarTipoPrecioACompTMP(ed, f, ed.Emp);
        // The form does print the supplier's code, so the absence of a question below is due to
        // the editor being one for purchases.
        const FormularioElegido form({QStringLiteral("CodArtProveedorRn")});
        InicDetalle(ed, f, Art(c.art));
        const TRCompDetTmp& d = f.Detalles.back();
        EXPECT_EQ(d.TipoPrecio, TPrecioCosto);
        EXPECT_NEAR(d.PrecioBase, c.base, 1e-9);
        EXPECT_DOUBLE_EQ(d.PorcDescuento, c.porc);
        EXPECT_EQ(d.PorcDescuentoStr, c.texto);
        EXPECT_EQ(d.CodigoArticuloProveedor, QString()); // the supplier codes are for sales
        EXPECT_EQ(s.codigosPedidos, 0);
    }
    // These are real voucher tables, not work rows, so the two purchases are removed for the sake
    // of the other tests.
    Conexion().exec(QStringLiteral("DELETE FROM ComprobantesDetalles WHERE Id_Comprobante IN (9811, 9812)"));
}

TEST_F(FactAuxAsignar, NotasDelArticuloYRecargoDelCobroMixto)
{
    // Both settings are changed before reconnecting, so that the new session starts with them.
    Conexion().exec(QStringLiteral("UPDATE Articulos SET TieneMensaje = 1 WHERE Id_Articulo = 9104"));
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1 WHERE Id_Sucursal = 1"));
    LiberarDataModule();
    Conectar();
    struct Caso {
        const char* nombre;
        qint32 art;
        bool hayRecargo;
        QList<qint32> mensajes;
        QString descripcion;
        double base;
    };
    // An article with notes has them shown once. The surcharge article takes its text and amount
    // from the mixed payment if one was chosen; if not, it keeps its own description and a base of
    // 0.
    const Caso casos[] = {
        {"artículo con notas", 9104, false, {9104}, QStringLiteral("Juego de mechas x 13"), 30},
        {"artículo sin notas", 9101, false, {}, QStringLiteral("Taladro percutor 650 W"), 100},
        {"recargo sin cobro mixto elegido", 9105, false, {}, QStringLiteral("Recargo financiero"), 0},
        {"recargo del cobro mixto", 9105, true, {}, QStringLiteral("Recargo tarjeta 3 cuotas"), 42.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServiciosGuion s;
        if (c.hayRecargo)
            s.recargo = TRecargoCobroMixto{QStringLiteral("Recargo tarjeta 3 cuotas"), 42.5};
        TEditorFacturador ed(TFFactArticulos);
        ed.SetServicios(&s);
        TComprobanteTmp f;
        Nuevo(ed, f);
        f.Cab.PrecioSeleccionado = 2;
        InicDetalle(ed, f, Art(c.art));
        // The list holds the ids in the order shown, so a note displayed twice or for another
        // article would fail here.
        EXPECT_EQ(s.mensajes, c.mensajes);
        EXPECT_EQ(f.Detalles.back().Descripcion, c.descripcion);
        EXPECT_NEAR(f.Detalles.back().PrecioBase, c.base, 1e-9);
    }
    // Put back for the tests that follow, which share the branch and the article.
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0 WHERE Id_Sucursal = 1"));
    Conexion().exec(QStringLiteral("UPDATE Articulos SET TieneMensaje = 0 WHERE Id_Articulo = 9104"));
}
