#include "accounting/AsientosAutomaticos.h"

#include "accounting/Contab.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/ArchivosTexto.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Decimal.h"
#include "entities/Empresas.h"
#include "entities/Proveedores.h"
#include "vouchers/ComprobantesConsultas.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace trv {

TProveedorEditorAsientos& ProveedorEditorAsientos() { return Proveedor<TProveedorEditorAsientos>::Actual(); }

quint8 TProveedorEditorAsientos::EditorAsiento(const TAsientoConDetalle&, const QString&, qint32&)
{
    throw ErrorNoDisponible(QStringLiteral("Asientos Contables"));
}

namespace {

// One part of the vouchers that becomes lines: the query gives IdCta (NULL
// when the part has no account), Importe (exact decimal text) and the
// columns its message reads.
struct TFuente {
    QString sql;
    bool debe = false;     // the side its rows take
    bool sinCeros = false; // a zero amount adds no line
    std::function<QString(const Fila&)> mensaje;
    bool avisa = true; // the message is told as an error
    std::function<void(const Fila&)> oferta;
};

// The ids of the list, checked: they are written into the queries.
QString ListaIds(const QString& IdsComp)
{
    QStringList ids;
    for (const QString& p : IdsComp.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = p.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw SqlTextoRechazado(QStringLiteral("Asiento automático: lista de comprobantes no válida"));
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

QString Comprobante(const Fila& f) { return GetNombreAbrevYNroComprobante(qint32(f.i64("Id_Comprobante"))); }

QString MsjEmpresa(const Fila& f)
{
    return QStringLiteral("La Empresa \"") + GetCodigoYNombreEmpresa(qint32(f.i64("Id_Empresa"))) +
           QStringLiteral("\" en el comprobante \n") + Comprobante(f) +
           QStringLiteral(", no posee Cuenta asignada para la operación correspondiente.");
}

void AbrirInspector(const Fila& f) { ProveedorComprobantes().VerComprobante(qint32(f.i64("Id_Comprobante"))); }

// The script of the lines is kept for whoever debugs the queries, only when
// asked, beside the program and for its owner alone.
void GuardarDebugSql(const QString& script)
{
    if (!LeerIniQueryDebug())
        return;
    try {
        const QString archivo = ProgramFolder() + QStringLiteral("debug.sql");
        QFile::remove(archivo);
        EscribirArchivoDirecto(archivo, script.toUtf8(), true, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("debug.sql"), e);
    }
}

// Runs the parts in order, then writes and regroups the lines. False, with
// MError, at the first part without account.
bool Armar(const QList<TFuente>& fuentes, bool ordenVentas, bool guardaScript, TAsientoConDetalle& A, QString& MError,
           const TPreguntasPantalla* Avisos)
{
    QStringList tuplas;
    for (const TFuente& fu : fuentes) {
        QSqlQuery q = Conexion().query(fu.sql);
        while (q.next()) {
            const Fila f(q.record());
            DecimalNumber imp;
            if (!DecimalNumber::Parse(f.s("Importe").trimmed(), imp))
                imp = DecimalNumber();
            imp = imp.abs().truncated(2);
            if (fu.sinCeros && imp.isZero())
                continue;
            if (f.v("IdCta").isNull() || f.i64("IdCta") == 0) {
                MError = fu.mensaje(f) + QLatin1Char('\n') + MsjImposibleGenerarElAsiento;
                if (fu.avisa && Avisos)
                    Avisos->Aviso(MsgKind::Error, MError);
                // The offer of the window that mends it, when there is one.
                try {
                    if (fu.oferta)
                        fu.oferta(f);
                } catch (const ErrorNoDisponible& e) {
                    if (Avisos)
                        Avisos->Aviso(MsgKind::Information, e.text());
                }
                return false;
            }
            const QString valor = imp.plain();
            tuplas << QStringLiteral("(%1, %2, %3)")
                          .arg(N(f.i64("IdCta")), fu.debe ? valor : QStringLiteral("NULL"),
                               fu.debe ? QStringLiteral("NULL") : valor);
        }
    }
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS AsientosDetTMP;"));
    Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE AsientosDetTMP (\n"
                                   "  IdTmp INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,\n"
                                   "  IdCta BIGINT NULL,\n"
                                   "  ValorDebe DECIMAL(20,9) NULL,\n"
                                   "  ValorHaber DECIMAL(20,9) NULL\n"
                                   ") ENGINE=MEMORY;"));
    if (tuplas.isEmpty())
        return true;
    const QString script = QStringLiteral("INSERT INTO AsientosDetTMP(IdCta, ValorDebe, ValorHaber)VALUES\n") +
                           tuplas.join(QStringLiteral(",\n")) + QLatin1Char(';');
    if (guardaScript)
        GuardarDebugSql(script);
    Conexion().exec(script);
    const QString orden =
        ordenVentas ? QStringLiteral("ORDER BY TtlHaber, TtlDebe;") : QStringLiteral("ORDER BY TtlDebe, TtlHaber;");
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT IdCta, SUM(ValorDebe) AS TtlDebe, SUM(ValorHaber) AS TtlHaber"),
                QStringLiteral("FROM AsientosDetTMP"), QStringLiteral("GROUP BY IdCta, ValorDebe"), orden}));
    struct TReg {
        qint32 cta;
        double debe, haber;
    };
    std::vector<TReg> regs;
    while (q.next()) {
        const Fila f(q.record());
        regs.push_back({qint32(f.i64("IdCta")), f.d("TtlDebe"), f.d("TtlHaber")});
    }
    int libres = 0;
    for (const TRAsientoDet& d : A.AAD)
        libres += d.IdCuentaContab == 0 ? 1 : 0;
    if (int(regs.size()) > libres) {
        MError = MsjDemasiadasLineas;
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, MError);
        return false;
    }
    size_t libre = 0;
    for (const TReg& r : regs) {
        while (A.AAD[libre].IdCuentaContab != 0)
            ++libre;
        TRAsientoDet& d = A.AAD[libre];
        d.IdCuentaContab = r.cta;
        d.ValorDebe = r.debe;
        d.ValorHaber = r.haber;
    }
    return true;
}

QString Agrupado(bool Agrupa, const QString& porDefecto)
{
    return QStringLiteral("GROUP BY ") + (Agrupa ? QStringLiteral("IdCta") : porDefecto);
}

// An exact decimal of a DOUBLE column: the server's float sums cut cents.
QString Dec(const QString& expr) { return QStringLiteral("CAST(") + expr + QStringLiteral(" AS DECIMAL(30,9))"); }

} // namespace

bool ArmaAsientoCompraVentas(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                             const SetOfTipoComprobante& SoTipos, TAsientoConDetalle& AsientoConDetalle,
                             QString& MError, const TPreguntasPantalla* Avisos)
{
    MError.clear();
    if (IdsComp.trimmed().isEmpty())
        return true;
    const QString ids = ListaIds(IdsComp);
    const bool compras = TipoAsientoAuto == AsientoAutoCompras;
    const bool directo =
        compras ? SoTipos == FacturasDeCompra + NotasDeDebitoCompra : SoTipos == FacturasDeVenta + NotasDeDebito;
    // Purchases debit what was bought and credit the supplier; sales the
    // other way round; a credit note reverses its kind.
    const bool conceptosAlDebe = compras == directo;
    const QString emp = N(GetIdEntidadActiva());
    const QString en = QStringLiteral("Id_Comprobante IN (") + ids + QStringLiteral(")");
    const QString sufijo = compras ? QStringLiteral("Compra") : QStringLiteral("Venta");

    QList<TFuente> fuentes;
    // Articles and services.
    {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        f.sql = Lineas(
            {QStringLiteral(
                 "SELECT MIN(Id_Comprobante) AS Id_Comprobante, Id_Articulo, MIN(CodigoArticulo) AS CodigoArticulo,"),
             QStringLiteral("  IFNULL(GetIdCuenta") + sufijo +
                 QStringLiteral("Articulo(Id_Entidad, Id_Articulo), GetIdCtaDefCptos") + sufijo +
                 QStringLiteral("(Id_Entidad)) AS IdCta,"),
             QStringLiteral("  CAST(TRUNCATE(ABS(SUM(") +
                 Dec(QStringLiteral(
                     "vxtables.PasarAPositivo(Cantidad) * AplicarDescuentosVenta(Precio, Descuento, DescuentoTotal)")) +
                 QStringLiteral(")), 2) AS CHAR) AS Importe"),
             QStringLiteral("FROM ComprobantesDetalles"),
             QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)"),
             Agrupado(Agrupa, QStringLiteral("Id_Articulo")) + QLatin1Char(';')});
        f.mensaje = [](const Fila& r) {
            return QStringLiteral("El Artículo/Servicio (") + r.s("CodigoArticulo").trimmed() +
                   QStringLiteral(") del comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        f.oferta = [compras](const Fila& r) {
            const qint64 idArt = r.i64("Id_Articulo");
            if (idArt == 0) {
                ProveedorImpuestos().FormLibroIva(qint32(r.i64("Id_Comprobante")));
                return;
            }
            QSqlQuery q =
                Conexion().query(QStringLiteral("SELECT Codigo, Descripcion FROM Articulos WHERE (Id_Articulo = ") +
                                 N(idArt) + QStringLiteral(") LIMIT 1;"));
            if (!q.next())
                return;
            const Fila art(q.record());
            const QString codigo = art.s("Codigo").trimmed();
            const QString desc = art.s("Descripcion").trimmed();
            qint32 cuenta = 0;
            if (SeleccionarCuentaContable(QStringLiteral("Imputar Cuenta a ") + codigo + QStringLiteral(" - ") + desc,
                                          cuenta, true) == 1 &&
                cuenta != 0)
                // The purchase account is the first of an article's
                // assignment, the sale account the second.
                InsertImputacionContable(2, 22, idArt, codigo, desc, compras ? 1 : 2, cuenta);
        };
        fuentes << f;
    }
    // VAT per rate.
    {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        f.sql = Lineas({QStringLiteral("SELECT MIN(Id_Comprobante) AS Id_Comprobante, MIN(PorcIVA) AS PorcIVA,"),
                        QStringLiteral("  GetIdCuentaIVA") +
                            (compras ? QStringLiteral("Credito") : QStringLiteral("Debito")) + QStringLiteral("(") +
                            emp + QStringLiteral(", Id_TasaIVA) AS IdCta,"),
                        QStringLiteral("  CAST(SUM(TRUNCATE(ABS(") + Dec(QStringLiteral("ImporteIVA")) +
                            QStringLiteral("), 2)) AS CHAR) AS Importe"),
                        QStringLiteral("FROM ComprobantesTasasIva"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)"),
                        Agrupado(Agrupa, QStringLiteral("Id_TasaIVA")) + QLatin1Char(';')});
        f.mensaje = [](const Fila& r) {
            return QStringLiteral("La tasa de IVA %") + QString::number(r.d("PorcIVA")) +
                   QStringLiteral(" en el comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    // Perceptions, then the non-taxed concepts.
    for (const bool percepciones : {true, false}) {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        const QString cuenta = percepciones ? QStringLiteral("GetIdCuentaPerc") + sufijo + QStringLiteral("(") + emp +
                                                  QStringLiteral(", Id_Tributo, Id_Provincia)")
                                            : QStringLiteral("GetIdCuentaCptosNoGravados(") + emp + QStringLiteral(")");
        const QString filtro = percepciones
                                   ? QStringLiteral(" AND (Id_TipoAnticipoTributo = 1) AND (Id_Tributo NOT IN (1, 7))")
                                   : QStringLiteral(" AND (Id_Tributo IN (1, 7))");
        f.sql = Lineas({QStringLiteral("SELECT MIN(Id_Comprobante) AS Id_Comprobante, MIN(Concepto) AS Concepto,"),
                        QStringLiteral("  ") + cuenta + QStringLiteral(" AS IdCta,"),
                        QStringLiteral("  CAST(TRUNCATE(SUM(") + Dec(QStringLiteral("Importe")) +
                            QStringLiteral("), 2) AS CHAR) AS Importe"),
                        QStringLiteral("FROM ComprobantesFacturasOtrosTributos"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)") + filtro,
                        Agrupado(Agrupa, percepciones ? QStringLiteral("Id_Tributo, Id_Provincia")
                                                      : QStringLiteral("Id_Tributo")) +
                            QLatin1Char(';')});
        const QString cabeza =
            percepciones ? QStringLiteral("El Tributo \"") : QStringLiteral("El Concepto No Gravado \"");
        f.mensaje = [cabeza](const Fila& r) {
            return cabeza + r.s("Concepto").trimmed() + QStringLiteral("\" en el comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    // The counterpart: cash for a cash sale or purchase, else the company.
    {
        TFuente f;
        f.debe = !conceptosAlDebe;
        f.sinCeros = true;
        f.sql = Lineas({QStringLiteral("SELECT MIN(Id_Comprobante) AS Id_Comprobante, Id_Empresa,"),
                        QStringLiteral("  IF(Id_CondicionPago = 1, GetIdCuentaCaja(Id_Entidad), GetIdCuenta") +
                            (compras ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")) +
                            QStringLiteral("(Id_Entidad, Id_Empresa)) AS IdCta,"),
                        QStringLiteral("  CAST(SUM(TRUNCATE(ABS(") + Dec(QStringLiteral("Total")) +
                            QStringLiteral("), 2)) AS CHAR) AS Importe"),
                        QStringLiteral("FROM Comprobantes"), QStringLiteral("WHERE ") + en,
                        Agrupado(Agrupa, QStringLiteral("Id_Empresa, (Id_CondicionPago = 1)")) + QLatin1Char(';')});
        f.mensaje = &MsjEmpresa;
        f.oferta = [Avisos](const Fila& r) { ImputarCuentaContableAEmpresa(qint32(r.i64("Id_Empresa")), Avisos); };
        fuentes << f;
    }
    return Armar(fuentes, !compras, true, AsientoConDetalle, MError, Avisos);
}

bool ArmaAsientoCobrosPagos(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                            TAsientoConDetalle& AsientoConDetalle, QString& MError, const TPreguntasPantalla* Avisos)
{
    MError.clear();
    if (IdsComp.trimmed().isEmpty())
        return true;
    const QString ids = ListaIds(IdsComp);
    const bool pagos = TipoAsientoAuto == AsientoAutoPagos;
    // A payment order credits the means and debits the supplier; a
    // collection the other way round.
    const bool mediosAlDebe = !pagos;
    const QString emp = N(GetIdEntidadActiva());
    const QString en = QStringLiteral("(Id_Comprobante IN (") + ids + QStringLiteral("))");
    const QString importe = QStringLiteral("  CAST(SUM(TRUNCATE(") + Dec(QStringLiteral("Importe")) +
                            QStringLiteral(", 2)) AS CHAR) AS Importe");

    const auto medio = [&](const QString& tipos, const QString& cuenta, const QString& msj, bool avisa,
                           bool grupoFijo) {
        TFuente f;
        f.debe = mediosAlDebe;
        f.sql = Lineas({QStringLiteral("SELECT MIN(Id_Comprobante) AS Id_Comprobante, TipoMovCaja,"),
                        QStringLiteral("  ") + cuenta + QStringLiteral(" AS IdCta,"), importe,
                        QStringLiteral("FROM ComprobantesFormaPagoDetalle"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (TipoMovCaja IN (") + tipos +
                            QStringLiteral(")) AND (Estado <> 22)"),
                        // One line per means and account; cards, cheques and
                        // withholdings keep their means also when grouped.
                        QStringLiteral("GROUP BY ") +
                            (Agrupa && !grupoFijo ? QStringLiteral("IdCta") : QStringLiteral("TipoMovCaja, IdCta")) +
                            QLatin1Char(';')});
        f.mensaje = [msj](const Fila&) { return msj; };
        f.avisa = avisa;
        return f;
    };

    QList<TFuente> fuentes;
    // Cash: only the means not deleted, like every other part.
    fuentes << medio(
        QStringLiteral("3"), QStringLiteral("GetIdCuentaCaja(") + emp + QStringLiteral(")"),
        QStringLiteral("La parte en Efectivo de o los Comprobante/s a procesar, no posee Cuenta asignada."), false,
        false);
    {
        TFuente f = medio(QStringLiteral("7"),
                          pagos ? QStringLiteral("GetIdCuentaBanco(") + emp +
                                      QStringLiteral(", GetIdEmisorComprobante(Id_ComprobanteModoPago))")
                                : QStringLiteral("GetIdCuentaBanco(") + emp + QStringLiteral(", Id_EmpresaModoPago)"),
                          QStringLiteral("La parte de Transferencia Bancaria no posee Cuenta asignada."), false, false);
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    {
        // A collection's card coupons carry no issuer: they wait among the
        // third-party values, as the received cheques do.
        const QString cuenta = pagos ? QStringLiteral("IF(TipoMovCaja = 15, GetIdCuentaBanco(") + emp +
                                           QStringLiteral(", Id_EmpresaModoPago), GetIdCuentaTarjetaCredito(") + emp +
                                           QStringLiteral(", GetIdEmisorComprobante(Id_ComprobanteModoPago)))")
                                     : QStringLiteral("GetIdCuentaChequesRecibidos(") + emp + QStringLiteral(")");
        TFuente f = medio(QStringLiteral("6, 15"), cuenta,
                          QStringLiteral("La parte de Tarjeta de Credito no posee Cuenta asignada."), true, true);
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    {
        const QString cuenta = pagos ? QStringLiteral("IF(TipoMovCaja = 4, GetIdCuentaBanco(") + emp +
                                           QStringLiteral(", GetIdBcoPropioCheque(Id_ComprobanteModoPago)), "
                                                          "GetIdCuentaChequesRecibidos(") +
                                           emp + QStringLiteral("))")
                                     : QStringLiteral("GetIdCuentaChequesRecibidos(") + emp + QStringLiteral(")");
        TFuente f = medio(QStringLiteral("4, 5"), cuenta,
                          QStringLiteral("La parte de Cheques no posee Cuenta asignada."), true, true);
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    {
        const QString cuenta =
            (pagos ? QStringLiteral("GetIdCuentaRetPagos(") : QStringLiteral("GetIdCuentaRetCobros(")) + emp +
            QStringLiteral(
                ", CASE TipoMovCaja WHEN 10 THEN 3 WHEN 11 THEN 4 WHEN 12 THEN 2 ELSE 5 END, "
                "IF(TipoMovCaja = 12, IFNULL(GetIdProvinciaFromOtrosTributos(Id_ComprobanteModoPago), 0), 0))");
        TFuente f = medio(QStringLiteral("10, 11, 12, 13"), cuenta,
                          QStringLiteral("La parte de Retenciones no posee Cuenta asignada."), true, true);
        f.oferta = &AbrirInspector;
        fuentes << f;
    }
    {
        TFuente f;
        f.debe = !mediosAlDebe;
        f.sql = Lineas({QStringLiteral("SELECT MIN(Id_Comprobante) AS Id_Comprobante, Id_Empresa,"),
                        QStringLiteral("  GetIdCuenta") +
                            (pagos ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")) +
                            QStringLiteral("(Id_Entidad, Id_Empresa) AS IdCta,"),
                        QStringLiteral("  CAST(SUM(TRUNCATE(") + Dec(QStringLiteral("Total")) +
                            QStringLiteral(", 2)) AS CHAR) AS Importe"),
                        QStringLiteral("FROM Comprobantes"), QStringLiteral("WHERE ") + en,
                        Agrupado(Agrupa, QStringLiteral("Id_Empresa")) + QLatin1Char(';')});
        f.mensaje = &MsjEmpresa;
        f.oferta = [Avisos](const Fila& r) { ImputarCuentaContableAEmpresa(qint32(r.i64("Id_Empresa")), Avisos); };
        fuentes << f;
    }
    return Armar(fuentes, !pagos, false, AsientoConDetalle, MError, Avisos);
}

bool AsientaComprobante(const TRComprobante& C, const TPreguntasPantalla* Avisos)
{
    if (C.IdComprobante == 0)
        return false;
    AbrirTablaContabDatos(Avisos);
    if (ComprobanteTieneAsientoAsignado(C.IdComprobante)) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, QStringLiteral("El comprobante ") + GetNombreAbrevYNroComprobante(C) +
                                              QStringLiteral(", ya se encuentra asentado."));
        return false;
    }
    const int t = C.TipoComprobante;
    std::optional<quint8> tipo;
    SetOfTipoComprobante so;
    if (FacturasDeVenta.contains(t) || NotasDeDebito.contains(t) || NotasDeCredito.contains(t)) {
        tipo = AsientoAutoVentas;
        so = NotasDeCredito.contains(t) ? NotasDeCredito : FacturasDeVenta + NotasDeDebito;
    }
    if (FacturasDeCompra.contains(t) || NotasDeDebitoCompra.contains(t) || NotasDeCreditoCompra.contains(t)) {
        tipo = AsientoAutoCompras;
        so = NotasDeCreditoCompra.contains(t) ? NotasDeCreditoCompra : FacturasDeCompra + NotasDeDebitoCompra;
    }
    if (t == 5) {
        tipo = AsientoAutoPagos;
        so = SetOfTipoComprobante{5};
    }
    if (ComprobantesCobros.contains(t)) {
        tipo = AsientoAutoCobros;
        so = SetOfTipoComprobante{t};
    }
    const QString idsComp = QString::number(C.IdComprobante);
    TAsientoConDetalle a;
    a.A.Fecha = C.Fecha;
    a.A.Concepto = GetNombreAbrevYNroComprobante(C).left(120);
    if (tipo) {
        QString error;
        const bool ok = *tipo == AsientoAutoVentas || *tipo == AsientoAutoCompras
                            ? ArmaAsientoCompraVentas(*tipo, false, idsComp, so, a, error, Avisos)
                            : ArmaAsientoCobrosPagos(*tipo, false, idsComp, a, error, Avisos);
        if (!ok) {
            if (Avisos)
                Avisos->Aviso(MsgKind::Error, QStringLiteral("Imposible generar Asiento : ") + error);
            return false;
        }
    }
    bool hayLineas = false;
    for (const TRAsientoDet& d : a.AAD)
        hayLineas = hayLineas || d.IdCuentaContab != 0;
    if (!hayLineas)
        return false;
    qint32 idAsiento = 0;
    if (ProveedorEditorAsientos().EditorAsiento(a, idsComp, idAsiento) != 1 || idAsiento == 0)
        return false;
    // The editor's save records the voucher with the entry; an editor that
    // saved otherwise still leaves the link.
    if (!ComprobanteTieneAsientoAsignado(C.IdComprobante))
        InsertRelacionAsientoComprobante(idAsiento, idsComp);
    return true;
}

} // namespace trv
