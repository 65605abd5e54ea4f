/*
 * Builds a fresh company for each voucher test, connects the data module to it as user 1 with the
 * vouchers in use, and releases the module afterwards.
 */
#include "PruebaComprobantes.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

namespace trv::test {

void AbrirComprobantes(const QString& schema, bool vaciarUsuario)
{
    // Must come before SetUsuarioActivoById, or it would empty user 1 again.
    if (vaciarUsuario)
        VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
}

void PruebaComprobantes::SetUp()
{
    schema = FreshCompany(m_etiqueta, true);
    AbrirComprobantes(schema, m_vaciarUsuario);
}

void PruebaComprobantes::TearDown()
{
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    LiberarDataModule();
}

} // namespace trv::test
