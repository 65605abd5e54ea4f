/*
 * Reads the calculated rows of a saved voucher into memory and turns them into the named variables
 * that the printed forms use. AbrirQuerysCalc comes first and fills one shared set of copies;
 * CargarVarsFormulario then takes the decimal counts, clears the variables and runs the loaders
 * one after another, giving up when the detail lines cannot be printed. The loaders take no
 * voucher as an argument: they work on whatever the shared copies hold, so one voucher is handled
 * at a time. InstalarImpresionComprobantes hands these functions to the general printing code as
 * callbacks and registers the print provider.
 */
#include "invoicing/ImpresionComprobante.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LocalSettings.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "einvoicing/CodigosAFIP.h"
#include "entities/Empresas.h"
#include "invoicing/Comandera.h"
#include "invoicing/FactCalcColumnas.h"
#include "invoicing/ImpresionesParticulares.h"
#include "printing/BarCodes.h"
#include "printing/Formularios.h"
#include "printing/RegistroFormulario.h"
#include "printing/VariablesFormulario.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace trv {

namespace {

// The single set of copies behind the loaders, made on first use. AbrirQuerysCalc replaces its
// whole content, so references to its header or lines must not be kept from one voucher to the
// next.
TCopiasCalculo& Copias()
{
    static TCopiasCalculo c;
    return c;
}

// Decimal counts of the voucher in print.
struct Decimales {
    // These values hold until CargarVarsFormulario overwrites all five; a loader called on its own
    // before that formats with them.
    int def = 2, precios = 2, unidades = 2, piezas = 2, cot = 4;
};
Decimales& Dec()
{
    static Decimales d;
    return d;
}

QString Id(qint64 id) { return QString::number(id); }

void Set(const QString& var, const QVariant& v, int decimales = 2) { SetVarFormulario(var, 0, v, quint8(decimales)); }
void Set(const char* var, const QVariant& v, int decimales = 2) { Set(QString::fromLatin1(var), v, decimales); }
void SetR(const char* var, int renglon, const QVariant& v, int decimales = 2)
{
    SetVarFormulario(QString::fromLatin1(var), renglon, v, quint8(decimales));
}

// A date of the copies (a day count) as a value of a date variable.
QVariant Fecha(TDateTime f) { return f == 0 ? QVariant() : QVariant(ToQDate(f)); }

// Left-fills with zeros: Ceros("6", 3) gives "006".
QString Ceros(const QString& s, int ancho) { return CompletarIzq(s, ancho, QLatin1Char('0')); }

// Keeps the characters 0 to 9 and drops the rest, so "12.345-6" becomes "123456". Text without
// digits gives an empty string.
QString SoloDigitos(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString CampoEmpresaActiva(const char* campo)
{
    return VariantATexto(Conexion().MyTEntidades.value(QLatin1String(campo)));
}

// The switch has no default, which lets the compiler point out an order added to the enum later.
// IDOxRenglon, like a value outside the enum, ends at the voucher's own line order.
QString OrdenLineas(TImprimeDetalleOrdenadoPor o)
{
    using O = TImprimeDetalleOrdenadoPor;
    switch (o) {
    case O::IDOxCodigo: return QStringLiteral("ORDER BY CodigoArticulo");
    case O::IDOxCantidad: return QStringLiteral("ORDER BY Cantidad");
    case O::IDOxDescripcion: return QStringLiteral("ORDER BY Descripcion");
    case O::IDOxImporte: return QStringLiteral("ORDER BY ImportePantalla");
    case O::IDOxRenglon: break;
    }
    return QStringLiteral("ORDER BY NroRenglon");
}

// Reads the whole result into memory. A new R is made for each row, so a field that the map leaves
// untouched keeps the struct's default and not the previous row's value. No rows gives an empty
// vector.
template <class R>
std::vector<R> LeerFilas(const ColumnMap<R>& mapa, const QString& sql)
{
    std::vector<R> filas;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        R r;
        mapa.leer(q.record(), r);
        filas.push_back(std::move(r));
    }
    return filas;
}

// A vehicle carried by a line.
struct Vehiculo {
    QString chasis, motor, despachoMotor, color;
};

// The vehicles of the lines, by line id: one query for the whole voucher.
std::map<qint64, std::vector<Vehiculo>> VehiculosDeLineas(const std::vector<TRCompDetalleCalc>& lineas)
{
    std::map<qint64, std::vector<Vehiculo>> r;
    QStringList ids;
    // Lines with id 0 have no stored row that a vehicle could point to, so they are not asked for.
    for (const TRCompDetalleCalc& l : lineas)
        if (l.IdCompDetalle != 0)
            ids << Id(l.IdCompDetalle);
    // Without ids the query would contain "IN()", which is not valid SQL, so the empty map is
    // returned before it is built.
    if (ids.isEmpty())
        return r;
    // Links in state 22 are left out. Ordering by the link's id keeps the vehicles of a line in a
    // fixed order inside its vector. The ids are joined from numbers, so they need no quoting.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT VC.Id_CompDetalle, V.NroChasis, V.NroMotor, V.DespachoMotor, V.Color"),
                QStringLiteral("FROM VehiculosComprobantes AS VC"),
                QStringLiteral("  JOIN Vehiculos AS V ON V.Id_Vehiculo = VC.Id_Vehiculo"),
                QStringLiteral("WHERE VC.Id_CompDetalle IN(") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
                QStringLiteral("  AND NOT(VC.Estado IN(22))"), QStringLiteral("ORDER BY VC.Id_VehiculoComprobante")}));
    while (q.next()) {
        const Fila f(q.record());
        r[f.i64("Id_CompDetalle")].push_back({f.s("NroChasis"), f.s("NroMotor"), f.s("DespachoMotor"), f.s("Color")});
    }
    return r;
}

// Chassis and colour are padded to 20 and 15 characters to keep the texts of successive vehicles
// aligned. The clearance part appears only when there is one, and then moves the colour to the
// right.
QString TextoVehiculo(const Vehiculo& v)
{
    QString s = QStringLiteral("NRO.CHASIS : ") + CompletarDer(v.chasis, 20, QLatin1Char(' ')) +
                QStringLiteral(" | NRO.MOTOR : ") + v.motor;
    if (!v.despachoMotor.isEmpty())
        s += QStringLiteral(" | Dpcho: ") + v.despachoMotor;
    return s + QStringLiteral(" | COLOR : ") + CompletarDer(v.color, 15, QLatin1Char(' '));
}

// One part of the lots text: the value left-filled with blanks to 8, then
// "-" and the expiry "mm/yy" when it has one; padded to 16.
QString ParteLote(const QString& valor, TDateTime vence)
{
    // An empty value takes its 16 blanks even when an expiry is given, so that the second part of
    // the text starts in the same column on each line. A short value with an expiry uses 8 + 6 =
    // 14 characters, and two blanks complete the 16.
    if (valor.isEmpty())
        return QString(16, QLatin1Char(' '));
    QString s = CompletarIzq(valor, 8, QLatin1Char(' '));
    if (vence != 0)
        s += QLatin1Char('-') + ToQDate(vence).toString(QStringLiteral("MM/yy"));
    return CompletarDer(s, 16, QLatin1Char(' '));
}

// "Codigo - Nombre" of a stock deposit; empty for none.
QString CodNomDeposito(qint32 IdDeposito)
{
    if (IdDeposito == 0)
        return QString();
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT Codigo, Nombre"), QStringLiteral("FROM Depositos"),
                                 QStringLiteral("WHERE (Id_Deposito = ") + Id(IdDeposito) + QLatin1Char(')')}));
    if (!q.next())
        return QString();
    const Fila f(q.record());
    return f.s("Codigo") + QStringLiteral(" - ") + f.s("Nombre");
}

// The print lines the lines and their vehicles take.
int RenglonesNecesarios(const std::vector<TRCompDetalleCalc>& lineas,
                        const std::map<qint64, std::vector<Vehiculo>>& vehiculos)
{
    // This count must advance just as n does in CargarVarsFormDetalleComprobante: one print line
    // for the line itself and one for each vehicle. Three lines, one of them with four vehicles,
    // need 3 + 4 = 7. If the two drift apart, the limit checked there no longer protects the line
    // variables.
    int n = 0;
    for (const TRCompDetalleCalc& l : lineas) {
        ++n;
        const auto it = vehiculos.find(l.IdCompDetalle);
        if (it != vehiculos.end())
            n += int(it->second.size());
    }
    return n;
}

} // namespace

// Read-only access to the shared copies. The reference stays valid, but its content changes with
// the next AbrirQuerysCalc.
const TCopiasCalculo& CopiasCalculoAbiertas() { return Copias(); }

QString TextoDemasiadosRenglonesComprobante(int renglones)
{
    return QStringLiteral("Imposible imprimir el comprobante: necesita %1 renglones y el formulario admite %2.")
        .arg(renglones)
        .arg(kCantRenglonesVarFrm);
}

// Pads only up to 8 characters and passes a longer number whole, so no digit is lost: "123" prints
// as "00000123".
QString NroComprobanteImpreso(const QString& Numero) { return Numero.size() <= 8 ? Ceros(Numero, 8) : Numero; }

QString DigitosIdComprobante(qint64 IdComp) { return Ceros(Id(IdComp), 10).left(10); }

// Blank lines inside the text are kept, so a line's position in the list is its position in the
// text. An empty text gives an empty list, where split alone would return one empty line.
QStringList LineasDeTexto(const QString& s)
{
    if (s.isEmpty())
        return {};
    QString t = s;
    // The pair has to be replaced before the lone carriage return; in the other order each "\r\n"
    // would turn into two breaks and add a blank line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The scheme and path are fixed here, so the local setting must hold a bare host name. Blanks
// around it are trimmed, and the payload is appended as it comes.
QString DireccionQRAFIP(const QString& payload)
{
    const QString host = LocalSetting(kSettingHostQRAFIP, kHostQRAFIPDefecto).trimmed();
    return QStringLiteral("https://") + host + QStringLiteral("/fe/qr/?p=") + payload;
}

// Fills the shared copies that the loaders read, and returns true only when the header exists. Id
// 0 returns before anything is touched, leaving the copies of the previous voucher in place; an id
// without a header returns false with the copies already replaced and Cab at its defaults. Callers
// must therefore not load variables after a false.
bool AbrirQuerysCalc(qint64 IdComprobante, TImprimeDetalleOrdenadoPor ImpDetOrdX)
{
    if (IdComprobante == 0)
        return false;
    CrearDtModComprobantesImpGral();
    TCopiasCalculo& c = Copias();
    // Everything of the previous voucher goes here. ExpImp is assigned only when a row is found,
    // so without this reset an export voucher's terms would print on the next domestic one.
    c = TCopiasCalculo{};
    const QString id = Id(IdComprobante);
    const std::vector<TRComprobanteCalc> cab = LeerFilas(
        ColumnasComprobanteCalc(), Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesCalc"),
                                           QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    // Deleted lines, state 22, stay out. The order chosen here is the printed order, since the
    // detail loader walks the vector from front to back.
    c.Lineas = LeerFilas(ColumnasCompDetalleCalc(),
                         Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompDetallesCalc"),
                                 QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')'),
                                 QStringLiteral("      AND NOT(Estado IN(22))"), OrdenLineas(ImpDetOrdX)}));
    // The order matters: CargarVarsFormOtrosTributosComprobante numbers its variables by the
    // position of each tax in this vector.
    c.OtrosTributos = LeerFilas(ColumnasCompCalcOtroTributo(),
                                Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompCalcOtrosTributos"),
                                        QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')'),
                                        QStringLiteral("ORDER BY Id_CompCalcOT")}));
    std::vector<TRCompCalcExpImp> exp =
        LeerFilas(ColumnasCompCalcExpImp(), Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompCalcExpImp"),
                                                    QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    // The member stays empty when the voucher has no export row, and
    // CargarVarsFormDatosComprobante tests it before use.
    if (!exp.empty())
        c.ExpImp = exp.front();
    if (cab.empty())
        return false;
    c.Cab = cab.front();
    return true;
}

// Loads the voucher's own data. Most of it comes from the calculated header, but the due dates,
// the user and the stock deposit are asked from the database by id, so this loader needs the
// connection as well as the copies.
void CargarVarsFormDatosComprobante()
{
    const TRComprobanteCalc& k = Copias().Cab;
    const qint32 id = qint32(k.IdComp);
    const QString tipoNombre = GetNombreTipoComp(k.Tipo);
    const QString nroLegal = ArmaPtoVtaYNroComp(k.NroPtoVta, k.Numero);
    const qint16 tipoAFIP = GetEqTipoCompAFIP(k.Tipo);

    const char modelo = GetModelo(k.Tipo);
    // A model character at or below the blank stands for no letter, and the variable is then set
    // to an empty text.
    Set("ModeloComprobante", modelo > ' ' ? QString(QLatin1Char(modelo)) : QString());
    Set("CodBarrasIdComp", GZCode25(DigitosIdComprobante(k.IdComp), false));
    Set("TipoComprobante", QStringLiteral("Cod.") + Ceros(QString::number(tipoAFIP), 3));
    // A day count of 0 means no date. It becomes an invalid QDateTime, which gives null date and
    // time variables, and the day, month, year and in-words variables are then not set at all.
    const QDateTime fh = k.FECHAyHora == 0 ? QDateTime() : ToQDateTime(k.FECHAyHora);
    Set("FechaComprobante", fh.isValid() ? QVariant(fh.date()) : QVariant());
    Set("HoraComprobante", fh.isValid() ? QVariant(fh.time()) : QVariant());
    if (fh.isValid()) {
        Set("FechaComprobanteDia", Ceros(QString::number(fh.date().day()), 2));
        Set("FechaComprobanteMes", Ceros(QString::number(fh.date().month()), 2));
        Set("FechaComprobanteAno", QString::number(fh.date().year()));
        Set("FechaEnLetras", FechaConMesEnLetras(k.FECHAyHora));
    }
    // The due dates pass through Fecha, which turns 0 into a null value; otherwise a missing due
    // date would print as the first day of the count.
    Set("FechaVtoComprobante", Fecha(GetCampoFechaFROMComprobante(id, QStringLiteral("Vence"))));
    Set("Fecha2doVtoComprobante", Fecha(GetCampoFechaFROMComprobante(id, QStringLiteral("Vence2"))));
    Set("Fecha3erVtoComprobante", Fecha(GetCampoFechaFROMComprobante(id, QStringLiteral("Vence3"))));
    Set("FechaMaxEntrega", Fecha(k.FechaEntregaMax));
    Set("NombreComprobante", tipoNombre);
    Set("NroComprobante", NroComprobanteImpreso(k.Numero));
    Set("NroCompYNroPtoVta", nroLegal);
    Set("NombreYNroCompleto", tipoNombre + QLatin1Char(' ') + nroLegal);
    Set("CodigoVendedor", k.CodigoVendedor);
    Set("CodigoNombreVendedor", k.IdVendedor ? GetCodigoYNombreEmpresa(qint32(k.IdVendedor)) : QString());
    Set("NombreVendedor", k.IdVendedor ? GetNombreEmpresa(qint32(k.IdVendedor)) : QString());
    Set("ConceptoComprobante", k.CONCEPTO);
    const QStringList cond = LineasDeTexto(k.CondPago);
    // The forms have two variables for the payment terms, so the loop stops at the second line or
    // at the end of the text, whichever comes first. A text of three lines prints its first two.
    for (int n = 1; n <= cond.size() && n <= 2; ++n)
        Set(QStringLiteral("CondiciondePago%1").arg(n), cond[n - 1]);
    const QStringList nota = LineasDeTexto(k.Nota);
    // The same rule with four variables: lines of the note after the fourth are not printed.
    for (int n = 1; n <= nota.size() && n <= 4; ++n)
        Set(QStringLiteral("NotaComprobante%1").arg(n), nota[n - 1]);
    Set("NroRemito", k.NroRemito);
    Set("NroPresup", k.NroPresup);
    Set("NroPedido", k.NroPedido);
    Set("NroOrdenCompra", k.NroOCompra);
    Set("BultosDelComprobante", QString::number(k.CantBultos));
    Set("CAIE", k.CAIE);
    Set("CAIEVto", Fecha(k.CAIEVto));
    // The agency's codes only for a voucher it authorised: a code for
    // another would tell the reader of the QR a verification that failed.
    if (!k.CAIE.trimmed().isEmpty()) {
        // A type or point of sale too wide for the number: no bar code, and the log says which voucher.
        const QString nro = CodBarraAFIPImpresion(
            CampoEmpresaActiva("NroCUIT"), tipoAFIP, SoloDigitos(k.NroPtoVta).left(9).toLongLong(), k.CAIE, k.CAIEVto,
            QStringLiteral("Id_Comp %1, %2 %3").arg(id).arg(tipoNombre, nroLegal));
        Set("CodNroFEAFIP", nro);
        // The flag tells GZCode25 whether the count of digits is odd. An empty number has size 0,
        // so it passes false.
        Set("CodBarrasAFIP", GZCode25(nro, nro.size() % 2 == 1));
        QString payload;
        // The payload starts empty and is tested afterwards, so a voucher for which none is
        // produced gets no QR variable instead of an address without data.
        GetLinkQRBase64(id, payload);
        if (!payload.isEmpty())
            Set("CodQRAFIP", DireccionQRAFIP(payload));
    }
    if (Copias().ExpImp) {
        Set("IncoTerms", Copias().ExpImp->IncoTerms);
        Set("DestinoComprobante", GetPais(quint16(Copias().ExpImp->IdDestinoCmp)));
    }
    Set("UsuarioComprobante", GetUsuarioComprobante(id));
    Set("DepositoStock", CodNomDeposito(GetIdDepositoFromDetalleComp(id)));
    // Code 7 is the same VAT condition that CargarVarsFormDatosEmpresa marks in CondIVACliMonoX.
    // The "\r" inside the text is its line break.
    if (k.CodCondIVA == 7)
        Set("LeyendaMonotributoLey27618",
            QStringLiteral("El monto del IVA discriminado no puede computarse \rcomo crédito fiscal, Ley Nº27.618."));
}

// Loads three currencies: the equivalent one, the one the voucher was invoiced in and the one of
// the voucher's company. Rates use their own decimal count, cot, because the amounts' count would
// cut them too short.
void CargarVarsFormDivisaComprobante()
{
    const TRComprobanteCalc& k = Copias().Cab;
    const int d = Dec().def;
    Set("NombreSegundaDivisa", GetDivisaNombre(k.DivisaEq));
    Set("AbrevSegundaDivisa", GetDivisaAbrev(k.DivisaEq));
    Set(QStringLiteral("ValorSegundaDivisa "), k.CotizacionDivisaEq, Dec().cot);
    // A rate of 0 gives an equivalent total of 0 instead of a division by zero. A total of 50000
    // at a rate of 1000 prints as 50.
    Set("TotalEquivSegundaDivisa", k.CotizacionDivisaEq == 0 ? 0.0 : k.TotalFinal / k.CotizacionDivisaEq, d);
    Set("NombreDivisaFacturacion", GetDivisaNombre(k.DivisaComprobante));
    Set("AbrevDivisaFacturacion", GetDivisaAbrev(k.DivisaComprobante));
    Set("ValorMonedaFacturacion", k.CotizacionDivisaComprobante, Dec().cot);
    const char propia = GetDivisaDeEmpresa(qint32(k.IdEmpresa));
    Set("NombreDivisaEmpresa", GetDivisaNombre(propia));
    Set("AbrevDivisaEmpresa", GetDivisaAbrev(propia));
}

// Mixes two sources. Name, address, tax data and the stored balance come from the voucher's copy,
// so a reprint shows them as the voucher holds them; trade name, fax, mail, web, line of business
// and opening hours come from the company's record as it is now.
void CargarVarsFormDatosEmpresa()
{
    const TRComprobanteCalc& k = Copias().Cab;
    TREmpresa e;
    // When there is no company or its record cannot be read, e is put back to its defaults, so the
    // variables taken from it do not depend on what a failed read may have left in it.
    if (k.IdEmpresa == 0 || !GetREmpresa(EmpOrdXId, k.IdEmpresa, e))
        e = TREmpresa{};
    const qint32 idEmp = qint32(k.IdEmpresa);
    Set("CodigoCliente", k.CodEmpresa);
    Set("NombreCliente", SeparaStrEnRenglones(60, k.EmpresaNombre));
    Set("NombreFantasiaCliente", e.NombreFantasia.str());
    Set("CodYNomCliente", k.EmpresaNombre + QStringLiteral(" (") + k.CodEmpresa + QLatin1Char(')'));
    Set("DireccionCliente", ArmaDomicilioCompleto(k.DIRECCION, QString(), QString(), QString(), k.CODPOSTAL));
    Set("LocalidadCliente", k.LOCALIDAD);
    Set("ProvinciaCliente", k.PROVINCIA);
    Set("LocalidadProvinciaCliente",
        ArmaDomicilioCompleto(QString(), k.LOCALIDAD, k.PROVINCIA, QString(), k.CODPOSTAL));
    Set("DomicilioCompletoCliente",
        ArmaDomicilioCompleto(k.DIRECCION, k.LOCALIDAD, k.PROVINCIA, GetPais(quint16(k.IdPais)), k.CODPOSTAL));
    Set("TelefonoCliente", k.TELEFONO);
    Set("FaxCliente", e.FAX.str());
    Set("CodPostalCliente", k.CODPOSTAL);
    // Document type 96 prints as bare digits, so "12.345.678" becomes "12345678"; the other types
    // get the CUIT layout.
    Set("NroCUITCliente", k.TipoDocEmpresa == 96 ? SoloDigitos(k.CUIT) : FormatCUIT(k.CUIT));
    Set("CondIVACliente", GetNombreCondIVA(quint8(k.CodCondIVA)));
    Set("CodCondIVACliente", QString::number(k.CodCondIVA));
    // Marks the box of one VAT condition. The four codes differ, so at most one box gets its X,
    // and a condition outside 1, 2, 4 and 7 leaves all four empty.
    const auto x = [&k](int cond) { return k.CodCondIVA == cond ? QStringLiteral("X") : QString(); };
    Set("CondIVACliCFinalX", x(1));
    Set("CondIVACliRespInscX", x(2));
    Set("CondIVACliMonoX", x(7));
    Set("CondIVACliExentoX", x(4));
    Set("ExpresoCliente", k.Expreso);
    Set("CodProveedorCliente", k.CodigoProveedorParaElCliente);
    Set("ContactoCliente", k.CONTACTO);
    Set("EMailCliente", e.EMail.str());
    Set("WebCliente", e.PaginaWeb.str());
    Set("ObservacionesCliente", k.Observaciones);
    Set("CoberturaMedicaCliente", idEmp ? GetValorEmpresasAux(idEmp, QStringLiteral("CoberturaMedica")) : QString());
    Set("CoberturaMedicaNroAfiliadoCliente",
        idEmp ? GetValorEmpresasAux(idEmp, QStringLiteral("NroAfiliadoCobMedica")) : QString());
    // The balance kept in the voucher's copy; the next variable asks for the balance at the moment
    // of printing, so the two can differ on a reprint.
    Set("SaldoCtaCteCliente", k.SaldoCtaCte, Dec().def);
    Set("SaldoCtaCteClienteAlImprimir", idEmp ? GetSaldoCtaCteDeEmpresa(idEmp) : 0.0, Dec().def);
    Set("RubroCliente", e.Rubro.str());
    Set("HorarioCliente", e.Horario.str());
}

// Lays the lines out on the form's print lines and records where each one starts. It returns
// false, after telling the user, when there are no lines or they need more print lines than the
// variables have; nothing should be printed then.
bool CargarVarsFormDetalleComprobante(const TPreguntasPantalla& P)
{
    const std::vector<TRCompDetalleCalc>& lineas = Copias().Lineas;
    if (lineas.empty()) {
        P.Aviso(MsgKind::Error, kErrSinDetalle);
        return false;
    }
    const auto vehiculos = VehiculosDeLineas(lineas);
    // Vehicle lines push the later lines down: a voucher that needs more
    // print lines than a line variable holds is refused whole, never cut.
    const int necesarios = RenglonesNecesarios(lineas, vehiculos);
    if (necesarios > kCantRenglonesVarFrm) {
        // The loaders run before this one have already set the issuer, voucher and client
        // variables. Clearing them keeps a refused voucher's data from staying behind.
        ResetVarFormulario();
        P.Aviso(MsgKind::Error, TextoDemasiadosRenglonesComprobante(necesarios));
        return false;
    }
    const Decimales& d = Dec();
    const int largoDesc = RegistroFormulario.LargoMaxDescripcionCpto;
    // Runs parallel to Lineas: entry i is the print line where Lineas[i] starts. It is cleared
    // first because the loader can run more than once on the same copies.
    std::vector<int>& renglones = Copias().RenglonDeLinea;
    renglones.clear();
    // Print lines count from 1. With three lines, the first carrying two vehicles, the lines start
    // at 1, 4 and 5, and the vehicles take 2 and 3. The check above guarantees that n stays within
    // the variables while it is used.
    int n = 1;
    for (const TRCompDetalleCalc& l : lineas) {
        renglones.push_back(n);
        SetR("CodigoArticuloRn", n, l.CodigoArticulo);
        SetR("CodigoExtArticuloRn", n, l.CodigoExtensoArticulo);
        SetR("CodArtProveedorRn", n, l.CodigoArticuloProveedor);
        SetR("CantidadRn", n, l.CantTotal, d.unidades);
        SetR("PiezasRn", n, l.Piezas, d.piezas);
        SetR("PaquetesRn", n, l.Paquetes, d.piezas);
        SetR("UnidadRn", n, l.Unidades);
        // Cuts to the form's width. QString::left returns the whole text for a negative limit and
        // nothing for 0, so a limit of 0 would blank both the description and the concept.
        SetR("DescripcionRn", n, l.Descripcion.left(largoDesc));
        // The discount amount of one unit, worked out from the price before discount: 10 percent
        // of 250 gives 10 * 250 / 100 = 25.
        SetR("ImpDescuentoRn", n, l.PorcDescuento * l.TotalSDescFRM / 100, d.precios);
        SetR("PorcDescuentoRn", n, l.PorcDescuento, d.precios);
        SetR("ImporteUnitSinDescRn", n, l.TotalSDescFRM, d.precios);
        SetR("ImporteUnitRn", n, l.TotalCDescFRM, d.precios);
        SetR("ImporteUnitFinalRn", n, l.TotalImpuestoIncluidoFinal, d.precios);
        SetR("ImporteUnitFinalSinDescRn", n, l.TotalImpuestoIncluido, d.precios);
        SetR("PorcIVARn", n, l.PorcAlicuotaIVA, d.precios);
        SetR("ImporteTotalRn", n, l.TotalxCantCDescFRM, d.precios);
        // Multiplied here from the unit price with taxes, whereas ImporteTotalRn takes a stored
        // total: 3 units at 121 print 363.
        SetR("ImporteTotalFinalRn", n, l.Cantidad * l.TotalImpuestoIncluidoFinal, d.precios);
        SetR("ConceptoRn", n, l.Concepto.left(largoDesc));
        SetR("NroDespachoRn", n, l.DESPACHO);
        // The customs office from its own column, the origin from its own,
        // and the whole clearance as number, office and origin.
        SetR("AduanaDelDespachoRn", n, l.ADUANA);
        SetR("OrigenDespachoRn", n, l.ORIGEN);
        QStringList despacho;
        // Blank parts are skipped before joining, so no separator is left hanging: a number "A1"
        // without an office and with origin "CN" gives "A1 - CN".
        for (const QString& p : {l.DESPACHO, l.ADUANA, l.ORIGEN})
            if (!p.trimmed().isEmpty())
                despacho << p.trimmed();
        SetR("DespachoCompletoRn", n, despacho.join(QStringLiteral(" - ")));
        SetR("MarcaArticuloRn", n, l.Marca);
        SetR("ObservacionRn", n, l.Observacion);
        // The article's own print line carries no vehicle text; vehicles go on the print lines
        // after it. The lots text is set again below when the line has a lot.
        SetR("DatosVehiculoRn", n, QString());
        SetR("DatosLotesRn", n, QString());
        SetR("PesoRn", n, l.Peso, d.precios);
        SetR("PaisRn", n, QStringLiteral("AR"));
        // A line without an article has no record to look up. The location is read from the
        // article as it is now, not from the voucher's copy.
        if (l.IdArticulo != 0) {
            TRArticulo a;
            if (GetRArticulo(ArtOrdXId, l.IdArticulo, a))
                SetR("UbicacionFisicaRn", n, a.UbicacionFisica.str());
        }
        // Declared inside the loop so that each line starts with empty values and cannot show the
        // lot of the line before it.
        qint32 idLote = 0;
        QString lote, partida;
        TDateTime loteVto = 0, partidaVto = 0;
        if (l.IdCompDetalle != 0 &&
            GetDatosLoteFromDetalle(qint32(l.IdCompDetalle), idLote, lote, loteVto, partida, partidaVto)) {
            SetR("LoteRn", n, lote);
            SetR("PartidaRn", n, partida);
            SetR("DatosLotesRn", n, ParteLote(lote, loteVto) + ParteLote(partida, partidaVto));
        }
        const auto it = vehiculos.find(l.IdCompDetalle);
        if (it != vehiculos.end()) {
            for (const Vehiculo& v : it->second) {
                // Advancing before writing puts the first vehicle just below its article line. The
                // whole print line is then reset, so that it shows the vehicle text and nothing
                // else.
                ++n;
                ResetVarRenglonFormulario(n);
                SetR("DatosVehiculoRn", n, TextoVehiculo(v));
            }
        }
        // Steps past the last print line used, whether that was the article's or its last
        // vehicle's.
        ++n;
    }
    return true;
}

// Loads the totals, mostly stored amounts formatted with the general decimal count. The totals for
// the three due dates are not taken from the copy but asked by voucher id and column name.
void CargarVarsFormTotalesComprobante()
{
    const TRComprobanteCalc& k = Copias().Cab;
    const qint32 id = qint32(k.IdComp);
    const int d = Dec().def;
    Set("SubtotalComprobante", k.SubTotal1FRM, d);
    Set("SubtotalConDesc", k.SubTotal2FRM, d);
    Set("SubtotalSinImpuesto", k.Subtotal3FRM, d);
    Set("Descuentos", k.PorcDescuento);
    Set("ImpDescuento", k.ImporteDescuentoFRM, d);
    Set("ImporteIVATotal", k.ImporteIVA, d);
    // The voucher's own rates of its 10.5 and 21 buckets; the usual rates
    // for a copy that holds none.
    Set("PorcentajeIVA1", k.PorcIVA4 != 0 ? k.PorcIVA4 : 10.5, d);
    Set("ImporteIVA1", k.ImporteIVA4, d);
    Set("PorcentajeIVA2", k.PorcIVA5 != 0 ? k.PorcIVA5 : 21.0, d);
    // Read from the INI each time, so a changed setting takes effect with the next voucher. When
    // it is on, the eighth VAT amount is added to the fifth: 21.00 and 5.40 print as 26.40 in the
    // one variable.
    const bool palundo = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsPalundo"));
    Set("ImporteIVA2", palundo ? k.ImporteIVA5 + k.ImporteIVA8 : k.ImporteIVA5, d);
    Set("GravadoIVA3", k.BaseImpIVA3, d);
    Set("PorcentajeIVA4", k.PorcIVA6, d);
    Set("ImporteIVA4", k.ImporteIVA6, d);
    Set("PorcentajeImpuesto", k.ImporteImpInternoPorc, d);
    Set("ImporteImpuesto", k.ImporteImpInternoTotalFinal, d);
    Set("TotalComprobante", k.TotalFinal, d);
    Set("TotalComprobanteVto1", GetCampoImporteFROMComprobante(id, QStringLiteral("TotalVto")), d);
    Set("TotalComprobanteVto2", GetCampoImporteFROMComprobante(id, QStringLiteral("Total2Vto")), d);
    Set("TotalComprobanteVto3", GetCampoImporteFROMComprobante(id, QStringLiteral("Total3Vto")), d);
    QString l1, l2;
    // The total in words comes back split in two strings, one for each of the form's two text
    // lines.
    NumeroEnLetras(k.TotalFinal, l1, l2);
    Set("ImporteEnLetras1", l1);
    Set("ImporteEnLetras2", l2);
    Set("ValorMercaRemitida", k.NetoTotalFinal, d);
    Set("SubtotalGravado", k.NetoGravadoFinal, d);
    Set("SubtotalNoGravado", k.NetoNoGravadoFinal, d);
    Set("ValorRetIngresosBrutos", k.ImportePercepcionesTotal, d);
    Set("TotalPesoComprobante", k.Peso, d);
    Set("CantidadArticuloComp", k.CantArticulos, Dec().unidades);
    Set("CantidadPiezasComp", k.Piezas, Dec().piezas);
    Set("EfectivoRecibido", k.EfectivoRecibido, Dec().unidades);
    Set("ImporteRecargoFijo", k.ImporteRecargoFijo, d);
    // The change is money: counted with the amounts' decimals, not cut to
    // the pieces' count.
    Set("Vuelto", qMax(0.0, k.EfectivoRecibido - k.TotalFinal), d);
}

void CargarVarsFormOtrosTributosComprobante()
{
    const QString fmt = GetCDDefStr();
    int k = 0;
    for (const TRCompCalcOtroTributo& t : Copias().OtrosTributos) {
        // Counted before the zero test, so a variable's number follows the position of the tax and
        // not the count of those printed. Amounts of 50, 0 and 30 fill variables 1 and 3 and leave
        // 2 unset.
        ++k;
        if (t.Importe == 0)
            continue;
        const QString total = QStringLiteral("TotalPercepcion%1").arg(k);
        // A slot of 0 means that there is no variable of that name. The check lets a voucher have
        // more taxes than there are numbered variables; the extra ones are not printed. The
        // percentage is checked apart, as its variable may exist without the other.
        if (SlotVarFormulario(total) != 0)
            Set(total, t.Concepto + QLatin1Char(' ') + FormatFloat(fmt, t.Porc) + QStringLiteral("% : ") +
                           FormatFloat(fmt, t.Importe));
        const QString porc = QStringLiteral("PorcPercepcion%1").arg(k);
        if (SlotVarFormulario(porc) != 0)
            Set(porc, t.Porc, Dec().def);
    }
}

// Loads the carrier from its company record and the delivery place from two sources: the address
// kept in the voucher, and the delivery place's own record for its code, description, telephone,
// hours and remarks.
void CargarVarsFormDatosTransporteComprobante()
{
    const TRComprobanteCalc& k = Copias().Cab;
    TREmpresa t;
    // With no carrier, or one that cannot be read, the defaults are used, so the carrier variables
    // are still written, without data. The delivery place below is treated the same way.
    if (k.IdTransporte == 0 || !GetREmpresa(EmpOrdXId, k.IdTransporte, t))
        t = TREmpresa{};
    TRLugarEntrega lug;
    if (k.IdEmpLugEntrega == 0 || !GetRLugarEntrega(qint32(k.IdEmpLugEntrega), lug))
        lug = TRLugarEntrega{};
    Set("CodigoTransporte", t.Codigo.str());
    Set("NombreTransporte", t.Nombre.str());
    Set("DirecionTransporte", t.Direccion.str());
    Set("LocalidaTransporte", t.Localidad.str());
    Set("ProvinciaTransporte", t.Provincia.str());
    Set("TelefonoTransporte", t.Telefono.str());
    Set("CodPostalTransporte", t.CodPostal.str());
    Set("NroCUITTransporte", t.CUIT.str());
    Set("CondIVATransporte", k.IdTransporte ? GetNombreCondIVA(t.CodCondIVA) : QString());
    Set("LugarDeEntrega", ArmaDomicilioCompleto(k.DireccionEntrega, k.LocalidadEntrega, k.ProvinciaEntrega,
                                                GetPais(quint16(k.IdPaisEntrega)), QString()));
    Set("LugarDeEntregaCodigo", lug.Codigo.str());
    Set("LugarDeEntregaDescripcion", lug.Descripcion.str());
    Set("LugarDeEntregaLocProv", k.LocalidadEntrega + QStringLiteral(" - ") + k.ProvinciaEntrega);
    // The address kept in the voucher wins; the record's address is used only when the voucher has
    // none.
    Set("LugarDeEntregaDireccion", k.DireccionEntrega.isEmpty() ? lug.Direccion.str() : k.DireccionEntrega);
    const QString paisLugar = lug.IdPais ? GetPais(lug.IdPais) : QString();
    Set("LugarDeEntregaPais", paisLugar);
    Set("LugarDeEntregaProvPais", lug.Provincia.str() + QStringLiteral(" - ") + paisLugar);
    Set("LugarDeEntregaProvCodPostal", lug.Provincia.str() + QStringLiteral(" - ") + lug.CodPostal.str());
    Set("LugarDeEntregaTelefono", lug.Telefonos.str());
    Set("LugarDeEntregaHorario", lug.Horario.str());
    Set("LugarDeEntregaObservaciones", lug.Observaciones.str());
}

void CargarVarsFormDatosTarjetaCreditoComprobante() {}

// Prepares the variables for the voucher that AbrirQuerysCalc opened, which must have returned
// true before. A false means that the detail lines were refused and the user has been told, so the
// caller must not go on to print.
bool CargarVarsFormulario(const TPreguntasPantalla& P)
{
    // The decimal counts are taken before any loader runs, because the loaders format their
    // amounts with them. Taking them for each voucher makes a changed setting count from the next
    // print.
    Decimales& d = Dec();
    d.def = GetCDDef();
    d.precios = GetCDP();
    d.unidades = GetCDU();
    d.piezas = GetCDZ();
    d.cot = GetCDCot();
    // Several loaders leave a variable unset when they have no data for it. Without this reset it
    // would still show the value of the voucher printed before.
    ResetVarFormulario();
    CargarVarsFormDatosEmisor();
    CargarVarsFormDatosComprobante();
    CargarVarsFormDivisaComprobante();
    CargarVarsFormDatosEmpresa();
    // The only loader that can refuse. The ones after it are skipped, so totals, taxes and carrier
    // are not loaded for a voucher that will not print.
    if (!CargarVarsFormDetalleComprobante(P))
        return false;
    CargarVarsFormTotalesComprobante();
    CargarVarsFormOtrosTributosComprobante();
    CargarVarsFormDatosTransporteComprobante();
    CargarVarsFormDatosTarjetaCreditoComprobante();
    return true;
}

// The form type has to be settled before the summary form can be printed. If that fails, the print
// job is ended here with TerminarImpresion, as nothing further on in this method would do it.
void TImpresionFacturacion::ImprimirResumen(const TRComprobante& C)
{
    if (!trv::DeterminarTipoForm(EsComprobanteFE(C.IdComprobante), EsComprobanteDeConcepto(C.IdComprobante), C.IdPtoVta,
                                 C.TipoComprobante, C.CodigoProvincia, m_p)) {
        TerminarImpresion();
        return;
    }
    QString nombre;
    ImprimirComprobanteResumenYelmo(C, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, nombre, m_p);
}

// Connects this code to the general printing code, and must run before a voucher is printed
// through those callbacks. The lambdas capture nothing and receive their questions object at each
// call. Calling it again replaces the callbacks and the provider.
void InstalarImpresionComprobantes(const TPreguntasImpresion& P)
{
    TImpresoresComprobantes& i = ImpresoresComprobantes();
    i.AbrirQuerysCalc = [](qint64 id, TImprimeDetalleOrdenadoPor orden) { return AbrirQuerysCalc(id, orden); };
    i.CargarVarsFormulario = [](const TPreguntasImpresion& Q) { return CargarVarsFormulario(Q); };
    // Reads the header of the shared copies, so it answers for the voucher last opened with
    // AbrirQuerysCalc.
    i.CantBultosCalc = [] { return int(Copias().Cab.CantBultos); };
    i.Comandera = [](const TRComprobante&, const TPreguntasImpresion& Q) { ImprimirComanda(Q); };
    i.EtiquetasBultos = [](const TRComprobante& C, const TPreguntasImpresion& Q) { ImprimirEtiquetasParaCaja(C, Q); };
    i.FormularioResumen = [](const TRComprobante& C, const QString& PDFName, const TPreguntasImpresion& Q) {
        // PDFName is const, so the form gets a local copy to work with; a change made to it does
        // not reach the caller.
        QString nombre = PDFName;
        ImprimirComprobanteResumenYelmo(C, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, nombre, Q);
    };
    i.MovimientoStock = [](const TRComprobante& C, const TPreguntasImpresion& Q) { ImprimirMovStock(C, Q); };
    // Static because the registered provider must outlive this call. The optional lets a second
    // call destroy the old object and build the new one with other questions in the same storage.
    static std::optional<TImpresionFacturacion> impresion;
    impresion.emplace(P);
    Proveedor<TProveedorImpresion>::Registrar(*impresion);
}

} // namespace trv
