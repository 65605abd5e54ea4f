/*
 * Gives each test a connected session on a company schema, with helpers that query it and store
 * vouchers in it. SetUp loads the settings, picks the schema, connects and then sets the active
 * user, whose id the stored vouchers carry. TearDown releases the module and then the settings,
 * the reverse of that order.
 */
#include "PruebaCuentasCaja.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "support/Puestos.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"

namespace trv::test {

void PruebaCuentasCaja::SetUp()
{
    InicIni();
    // A workstation works on the company its parent test prepared.
    schema = EsquemaDelPuesto().isEmpty() ? FreshCompany(m_etiqueta, true, m_semillas) : EsquemaDelPuesto();
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
}

void PruebaCuentasCaja::TearDown()
{
    // Checked while the module is still connected; being an EXPECT, a failure does not skip the
    // releases below.
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    LiberarDataModule();
    LiberarIni();
}

void PruebaCuentasCaja::Ini(const QString& clave, const QString& valor)
{
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), clave, valor);
}

// The trv:: prefix is needed: a bare Valor would find this member, which is no template.
QVariant PruebaCuentasCaja::Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }

void PruebaCuentasCaja::Exec(const QString& sql) { Conexion().exec(sql); }

TRComprobante ComprobanteGuardado(quint8 tipo, double total, qint32 idEmpresa, char divisa, double cotizacion,
                                  const QString& concepto, TDateTime fecha)
{
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.IdPtoVta = 3;
    c.TipoComprobante = tipo;
    c.NroPtoVta = "0003";
    // Type 12 gives 00007012. Two vouchers of one type share the number unless the caller changes
    // it.
    c.NroComprobante = QStringLiteral("%1").arg(7000 + tipo, 8, 10, QLatin1Char('0'));
    c.Fecha = fecha;
    c.Hora = EncodeTime(10, 15, 0);
    TREmpresa e;
    // With id 0, or a company that is not found, the voucher keeps its default company fields.
    if (idEmpresa != 0 && GetREmpresa(EmpOrdXId, idEmpresa, e)) {
        c.IdEmpresa = e.IdEmpresa;
        c.CodigoEmpresa = e.Codigo.str();
        c.NombreEmpresa = e.Nombre.str();
    }
    c.SubTotal = total;
    c.Total = total;
    c.Saldo = total;
    c.Divisa = divisa;
    c.CotizacionDivisa = cotizacion;
    c.Concepto = concepto;
    c.Estado = 20;
    c.IdUsuario = UsuarioActivo.IdUsuario;
    EXPECT_TRUE(InsertRegComprobante(c));
    return c;
}

} // namespace trv::test
