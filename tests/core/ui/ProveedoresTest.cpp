// The wiring of the provider interfaces: what the program registers at start
// (app/Proveedores.h), and the methods whose provider is still the default,
// against the list kept here. A unit that provides a method takes it off the
// list; the list only shrinks, and at the end it is empty.
#include "app/Proveedores.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <type_traits>

using namespace trv;

namespace {

// One row of the table that METODO builds. The flag is worked out at compile time: when Impl
// merely inherits M, &Impl::M still has the type of a pointer to a member of I, and the two types
// are the same. When Impl declares its own M, the pointer belongs to Impl and they differ. An
// overloaded name would be ambiguous here and would not compile.
struct Metodo {
    // Taken from the macro argument as written. The table test looks for this same spelling in the
    // header, so an alias would not match.
    QString interfaz;
    QString nombre;
    bool porDefecto; // the implementation registered does not override it
};

// Impl is the class its unit registers for I (I itself while none does).
#define METODO(Impl, I, M)                                                                                             \
    Metodo { QStringLiteral(#I), QStringLiteral(#M), std::is_same_v<decltype(&Impl::M), decltype(&I::M)> }

// Every method of every interface.
const QList<Metodo>& Metodos()
{
    // Within one interface the rows must follow the order of the declarations in its header,
    // because the table test compares the two lists position by position. The order of the groups
    // themselves does not matter. A misspelt method does not compile, but a forgotten row does,
    // and that is what the table test catches.
    static const QList<Metodo> m = {
        METODO(TEntidadesUi, TProveedorEntidades, PrendeEmpresasABM),
        METODO(TEntidadesUi, TProveedorEntidades, PrendeFrmEmpresasCodigo),
        METODO(TEntidadesUi, TProveedorEntidades, ElegirEmpresaDeClase),
        METODO(TEntidadesUi, TProveedorEntidades, PedirEmpresa),

        METODO(TTesoreriaUi, TProveedorTesoreria, CuentaCorrienteEmpresa),
        METODO(TTesoreriaUi, TProveedorTesoreria, ChequesEmpresa),
        METODO(TTesoreriaUi, TProveedorTesoreria, RiesgoFinancieroEmpresa),
        METODO(TTesoreriaUi, TProveedorTesoreria, ElegirCentroDeCostos),
        METODO(TTesoreriaUi, TProveedorTesoreria, VerCheque),
        METODO(TTesoreriaUi, TProveedorTesoreria, PagarComision),
        METODO(TTesoreriaUi, TProveedorTesoreria, SaldoCtaCteDeEmpresa),

        METODO(TComprobantesUi, TProveedorComprobantes, ComprobantesEmpresa),
        METODO(TComprobantesUi, TProveedorComprobantes, GetCantComprobantesEmpresa),
        METODO(TComprobantesUi, TProveedorComprobantes, VerComprobante),
        METODO(TComprobantesUi, TProveedorComprobantes, ComprobantesMuestra),
        METODO(TComprobantesUi, TProveedorComprobantes, ComprobantesSinBalancear),
        METODO(TComprobantesUi, TProveedorComprobantes, ElegirComprobante),
        METODO(TComprobantesUi, TProveedorComprobantes, ImprimirComprobantes),
        METODO(TComprobantesUi, TProveedorComprobantes, InformeComprobantes),
        METODO(TComprobantesUi, TProveedorComprobantes, ElegirPuntoDeVenta),
        METODO(TComprobantesUi, TProveedorComprobantes, ElegirPuntoDeVentaDe),

        METODO(TImpuestosUi, TProveedorImpuestos, PadronAgipGetPorcDeEmp),
        METODO(TImpuestosUi, TProveedorImpuestos, PadronArbaGetPorcDeEmp),
        METODO(TImpuestosUi, TProveedorImpuestos, PrendeFrmAgentePercsRetsABM),
        METODO(TImpuestosUi, TProveedorImpuestos, GetDatosFromAFIP),
        METODO(TImpuestosUi, TProveedorImpuestos, PrendeFrmWebVerificaCUIT),
        METODO(TImpuestosUi, TProveedorImpuestos, FormLibroIva),
        METODO(TImpuestosUi, TProveedorImpuestos, ExportarPami),

        METODO(TFacturacionUi, TProveedorFacturacion, EditarComprobante),
        METODO(TFacturacionUi, TProveedorFacturacion, Expedicion),
        METODO(TFacturacionUi, TProveedorFacturacion, ParametrosFinanciacion),
        METODO(TFacturacionUi, TProveedorFacturacion, CopiaFiscalComprobante),
        METODO(TFacturacionUi, TProveedorFacturacion, CopiaFiscalCierreZ),
        METODO(TFacturacionUi, TProveedorFacturacion, MarcasTarjetas),

        METODO(TArticulosUi, TProveedorArticulos, ImprimirInventario),
        METODO(TArticulosUi, TProveedorArticulos, ImprimirEtiquetas),
        METODO(TArticulosUi, TProveedorArticulos, VerArticulo),
        METODO(TArticulosUi, TProveedorArticulos, ElegirArticulos),
        METODO(TArticulosUi, TProveedorArticulos, ImportarPrecios),
        METODO(TArticulosUi, TProveedorArticulos, BuscarArticulo),
        METODO(TArticulosUi, TProveedorArticulos, ElegirRubros),
        METODO(TArticulosUi, TProveedorArticulos, ElegirListaPreciosEspeciales),

        METODO(TContabilidadEmpresas, TProveedorContabilidadEmpresas, PreguntaImputacionCtaNuevoObjeto),
        METODO(TContabilidadEmpresas, TProveedorContabilidadEmpresas, GetCantidadImputacionesEmpresa),
        METODO(TContabilidadEmpresas, TProveedorContabilidadEmpresas, ImputarCuentaContableAEmpresa),

        METODO(TImagenesUi, TProveedorImagenes, VerImagenImpresion),
        METODO(TImagenesUi, TProveedorImagenes, PrendeGoogleMaps),

        METODO(TDispositivosUi, TProveedorDispositivos, Escanear),
        METODO(TDispositivosUi, TProveedorDispositivos, Foto),

        METODO(TImpresionFacturacion, TProveedorImpresion, DeterminarTipoForm),
        METODO(TImpresionFacturacion, TProveedorImpresion, FormPoseeNota),
        METODO(TImpresionFacturacion, TProveedorImpresion, ImprimirComprobante),
        METODO(TImpresionFacturacion, TProveedorImpresion, Reimprimir),
        METODO(TImpresionFacturacion, TProveedorImpresion, ImprimirResumen),
        METODO(TImpresionFacturacion, TProveedorImpresion, MailActivo),
        METODO(TImpresionFacturacion, TProveedorImpresion, EnviarComprobanteXMail),
        METODO(TImpresionFacturacion, TProveedorImpresion, EnviarCuentaCorriente),

        METODO(TContabilidadUi, TProveedorContabilidad, UsaAsientosAutomaticos),
        METODO(TContabilidadUi, TProveedorContabilidad, AsientaComprobante),

        METODO(TEditorAsientosUi, TProveedorEditorAsientos, EditorAsiento),
    };
    return m;
}

// The methods no unit provides yet. Take a method off when its unit provides
// it; never add one.
const QStringList kPorDefecto = {};
// The length of the list today: lowered with it, never raised.
constexpr int kMaximoPorDefecto = 0;

// The methods an interface declares in its header (destructors aside).
QStringList MetodosDeclarados(const QString& cabecera, const QString& interfaz)
{
    // Reads the header as text when the test runs, so the source tree has to be present. C++
    // offers no way here to list the methods of a class, hence the search by pattern.
    QFile f(SourcePath(QStringLiteral("src/") + cabecera));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no se puede leer ") + cabecera + QLatin1Char(')')};
    const QString texto = QString::fromUtf8(f.readAll());
    // Needs the exact form "class Name {" with single spaces. A base class or a "final" after the
    // name would make the search fail.
    const qsizetype inicio = texto.indexOf(QStringLiteral("class ") + interfaz + QStringLiteral(" {"));
    // The closing brace must stand at the start of a line, so the indented end of a nested type
    // does not cut the class short.
    const qsizetype fin = texto.indexOf(QStringLiteral("\n};"), inicio);
    // Both positions are checked before the text is cut. On failure the function returns a single
    // entry in parentheses, which can match no method name, so the comparison fails and its output
    // gives the reason.
    if (inicio < 0 || fin < 0)
        return {QStringLiteral("(sin ") + interfaz + QLatin1Char(')')};
    QStringList nombres;
    // Takes the word just before the first parenthesis after "virtual": in "virtual bool Foto(int
    // n)" that is Foto. Excluding ; and ( from the skipped part keeps the match inside one
    // declaration. Methods not marked virtual are not seen.
    static const QRegularExpression virtualRe(QStringLiteral(R"(virtual\s+[^;(]*?\b(\w+)\s*\()"));
    // Limited to the body of this class, since one header declares several interfaces.
    auto it = virtualRe.globalMatch(texto.mid(inicio, fin - inicio));
    while (it.hasNext()) {
        const QString n = it.next().captured(1);
        // The tilde is not a word character, so a virtual destructor is captured under the name of
        // its class; the comparison with interfaz drops it.
        if (!n.startsWith(QLatin1Char('~')) && n != interfaz)
            nombres << n;
    }
    return nombres;
}

} // namespace

// Installs the providers as the program does and then asks each accessor for its object. Casting a
// pointer yields null for another class instead of throwing, so each mismatch is reported on its
// own line and the remaining checks still run.
TEST(Proveedores, TheProgramRegistersOneProviderPerUnitAndLeavesTheRestToTheDefaults)
{
    // Must come first: the accessors below return whatever is registered at that moment.
    InstalarProveedores(TPreguntasImpresion());
    EXPECT_NE(dynamic_cast<TEntidadesUi*>(&ProveedorEntidades()), nullptr);
    EXPECT_NE(dynamic_cast<TTesoreriaUi*>(&ProveedorTesoreria()), nullptr);
    EXPECT_NE(dynamic_cast<TComprobantesUi*>(&ProveedorComprobantes()), nullptr);
    EXPECT_NE(dynamic_cast<TImpuestosUi*>(&ProveedorImpuestos()), nullptr);
    EXPECT_NE(dynamic_cast<TFacturacionUi*>(&ProveedorFacturacion()), nullptr);
    EXPECT_NE(dynamic_cast<TImagenesUi*>(&ProveedorImagenes()), nullptr);
    EXPECT_NE(dynamic_cast<TImpresionFacturacion*>(&ProveedorImpresion()), nullptr);
    EXPECT_NE(dynamic_cast<TContabilidadUi*>(&ProveedorContabilidad()), nullptr);
    EXPECT_NE(dynamic_cast<TEditorAsientosUi*>(&ProveedorEditorAsientos()), nullptr);
    EXPECT_NE(dynamic_cast<TContabilidadEmpresas*>(&ProveedorContabilidadEmpresas()), nullptr);
    EXPECT_NE(dynamic_cast<TArticulosUi*>(&ProveedorArticulos()), nullptr);
    EXPECT_NE(dynamic_cast<TDispositivosUi*>(&ProveedorDispositivos()), nullptr);
}

// Fails in both directions: when a method loses its override and falls back to the default, and
// when one gains an override but stays on the list. The entries read like
// "TProveedorDispositivos::Foto", so the failure names the method.
TEST(Proveedores, TheMethodsLeftToTheDefaultsAreTheListKeptHere)
{
    QStringList porDefecto;
    for (const Metodo& m : Metodos())
        if (m.porDefecto)
            porDefecto << m.interfaz + QStringLiteral("::") + m.nombre;
    // Both lists are sorted so that the order of the table and that of the hand-kept list play no
    // part.
    porDefecto.sort();
    QStringList lista = kPorDefecto;
    lista.sort();
    EXPECT_EQ(porDefecto, lista);
    // Adding a name to the list would satisfy the comparison above, but not this limit: at 0, a
    // single entry already fails.
    EXPECT_LE(kPorDefecto.size(), kMaximoPorDefecto);
}

// Guards the previous test, which can only judge the methods present in the table. A virtual
// method added to an interface without its row makes the lists differ here.
TEST(Proveedores, TheTableNamesEveryMethodOfEveryInterface)
{
    // A new interface has to be added here by hand; one that is missing is not compared with its
    // header. The paths are relative to src/.
    const struct {
        const char* cabecera;
        const char* interfaz;
    } interfaces[] = {
        {"entities/Proveedores.h", "TProveedorEntidades"},
        {"entities/Proveedores.h", "TProveedorTesoreria"},
        {"entities/Proveedores.h", "TProveedorComprobantes"},
        {"entities/Proveedores.h", "TProveedorImpuestos"},
        {"entities/Proveedores.h", "TProveedorFacturacion"},
        {"entities/Proveedores.h", "TProveedorArticulos"},
        {"entities/Proveedores.h", "TProveedorContabilidadEmpresas"},
        {"entities/Proveedores.h", "TProveedorImagenes"},
        {"entities/Proveedores.h", "TProveedorDispositivos"},
        {"vouchers/Proveedores.h", "TProveedorImpresion"},
        {"vouchers/Proveedores.h", "TProveedorContabilidad"},
        {"accounting/AsientosAutomaticos.h", "TProveedorEditorAsientos"},
    };
    for (const auto& i : interfaces) {
        const QString interfaz = QString::fromLatin1(i.interfaz);
        QStringList enTabla;
        // Keeps the table order, which is then compared unsorted with the order in the header.
        for (const Metodo& m : Metodos())
            if (m.interfaz == interfaz)
                enTabla << m.nombre;
        EXPECT_EQ(enTabla, MetodosDeclarados(QString::fromLatin1(i.cabecera), interfaz)) << i.interfaz;
    }
}
