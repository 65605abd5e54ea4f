/*
 * Gives the two provider interfaces their base behaviour: each method throws ErrorNoDisponible
 * with the name of the operation asked for, so a call that reaches the base class ends in an
 * exception and not in a silent no-op. The two free functions hand out whatever
 * Proveedor<T>::Actual() holds for their interface, and a providing unit supplies the real work by
 * overriding the virtual methods.
 */
#include "vouchers/Proveedores.h"

namespace trv {

TProveedorImpresion& ProveedorImpresion() { return Proveedor<TProveedorImpresion>::Actual(); }
bool TProveedorImpresion::DeterminarTipoForm(const TRComprobante&, quint8)
{
    throw ErrorNoDisponible(QStringLiteral("Imprimir"));
}
bool TProveedorImpresion::FormPoseeNota() { throw ErrorNoDisponible(QStringLiteral("Imprimir")); }
void TProveedorImpresion::ImprimirComprobante(const TRComprobante&)
{
    throw ErrorNoDisponible(QStringLiteral("Imprimir"));
}
void TProveedorImpresion::Reimprimir(const TRComprobante&, quint8)
{
    throw ErrorNoDisponible(QStringLiteral("Imprimir"));
}
void TProveedorImpresion::ImprimirResumen(const TRComprobante&)
{
    throw ErrorNoDisponible(QStringLiteral("Imprimir Resumen"));
}
// Throws instead of answering false, so a caller cannot read a missing override as "mail is
// switched off".
bool TProveedorImpresion::MailActivo() { throw ErrorNoDisponible(QStringLiteral("Enviar por EMail")); }
void TProveedorImpresion::EnviarComprobanteXMail(const TRComprobante&)
{
    throw ErrorNoDisponible(QStringLiteral("Enviar por EMail"));
}
void TProveedorImpresion::EnviarCuentaCorriente(ReporteQr&, const TREmpresa&, TDateTime, TDateTime)
{
    throw ErrorNoDisponible(QStringLiteral("Enviar Informe por EMail"));
}

TProveedorContabilidad& ProveedorContabilidad() { return Proveedor<TProveedorContabilidad>::Actual(); }
bool TProveedorContabilidad::UsaAsientosAutomaticos()
{
    throw ErrorNoDisponible(QStringLiteral("Generar Asiento Contable"));
}
void TProveedorContabilidad::AsientaComprobante(const TRComprobante&)
{
    throw ErrorNoDisponible(QStringLiteral("Generar Asiento Contable"));
}

} // namespace trv
