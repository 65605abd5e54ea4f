/*
 * Maps the two dispatch records to their tables for the code that inserts them. The record map
 * also reads rows back, while the stage map takes the stage from an SQL expression and so serves
 * to insert.
 */
#include "invoicing/ExpedicionColumnas.h"

#include "core/text/SqlTextoExacto.h"

namespace trv {

const ColumnMap<TRExpedicionComprobante>& ColumnasExpedicionComprobante()
{
    using R = TRExpedicionComprobante;
    // Built once and shared by reference. FechaHoraAlta appears twice on purpose: the computed
    // column writes the server's time, and the read-only one fills the field when a row is read.
    // The value a caller puts in the field is therefore not what gets stored.
    static const ColumnMap<R> m(
        QStringLiteral("ExpedicionComprobantes"),
        {
            Col("Id_ExpComp", &R::IdExpComp).clave(),
            Col("Id_Entidad", &R::IdEntidad),
            Col("Id_Sucursal", &R::IdSucursal),
            Col("Id_Comprobante", &R::IdComprobante),
            Col("Id_Empresa", &R::IdEmpresa),
            ColCalculada<R>("FechaHoraAlta", [](const R&) { return QStringLiteral("CURRENT_TIMESTAMP()"); }),
            ColFechaHora("FechaHoraAlta", &R::FechaHoraAlta).soloLectura(),
            Col("Id_EmpTransporte", &R::IdEmpTransporte),
            [] {
                // The carrier's name is kept as typed: an apostrophe stays one.
                Columna<R> c = Col("Expreso", &R::Expreso).maximo(80);
                // This writer builds the stored value itself, so it applies the 80 character limit
                // on its own: a name of 95 characters keeps its first 80. Keep the number equal to
                // the one given to maximo.
                c.escribir = [](const R& r, const Columna<R>&) { return StrMySqlStrExactoONull(r.Expreso.left(80)); };
                return c;
            }(),
            Col("Id_Usuario", &R::IdUsuario),
            Col("Estado", &R::Estado).ceroComoCero(),
        },
        {QStringLiteral("LastUpdate")});
    return m;
}

const ColumnMap<TRExpedicionEstadoExp>& ColumnasExpedicionEstadoExp()
{
    using R = TRExpedicionEstadoExp;
    // EstadoExpSql is written as it stands, so GetPrimerEstadoExpedicion() runs inside the INSERT.
    // An empty text would leave the statement without a value there. The names in the closing list
    // are columns of the table that this record has no field for.
    static const ColumnMap<R> m(
        QStringLiteral("ExpedicionComprobantesEstadosExp"),
        {
            Col("Id_ExpComp", &R::IdExpComp),
            ColCalculada<R>("Id_EstadoExp", [](const R& r) { return r.EstadoExpSql; }),
            ColCalculada<R>("FechaHoraAlta", [](const R&) { return QStringLiteral("CURRENT_TIMESTAMP()"); }),
            Col("Id_Usuario", &R::IdUsuario),
            Col("Estado", &R::Estado).ceroComoCero(),
        },
        {QStringLiteral("Id_ExpCompEstados"), QStringLiteral("FechaHoraFin"), QStringLiteral("Id_EmpEmpleado"),
         QStringLiteral("Id_EmpResponsable"), QStringLiteral("ChkImagenes"),  QStringLiteral("ChkScanDocumentoExpreso"),
         QStringLiteral("ChkBultos"),         QStringLiteral("ChkEtiqueta"),  QStringLiteral("ChkZunchos"),
         QStringLiteral("ChkGuiaTransporte"), QStringLiteral("ChkEmpleado"),  QStringLiteral("ChkResponsable"),
         QStringLiteral("ChkPeso"),           QStringLiteral("ChkFilm"),      QStringLiteral("ChkReparto"),
         QStringLiteral("Id_Reparto"),        QStringLiteral("Bultos"),       QStringLiteral("Id_EmpRetira"),
         QStringLiteral("Comentario"),        QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
