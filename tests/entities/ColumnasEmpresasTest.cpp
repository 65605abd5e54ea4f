// The company records' column maps: each agrees with its table, and the
// company insert keeps its statement, column by column and group by group.
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "entities/EmpresasAux.h"
#include "entities/EmpresasColumnas.h"
#include "entities/EmpresasDocumentos.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

// Each map is compared with the table as it stands in a company created for this test. An empty
// text means no difference, so a failing map prints what differs beside its table's name. The
// check does not stop the loop, so one run reports on each of the five maps.
TEST(ColumnasEmpresas, EachMapAgreesWithItsTable)
{
    const QString schema = FreshCompany(QStringLiteral("colemp"), true);
    ConnectModule(schema, 1, 1);
    const MapaColumnas* mapas[] = {&ColumnasEmpresa(), &ColumnasLugarEntrega(), &ColumnasEmpPercRet(),
                                   &ColumnasEmpresaAux(), &ColumnasEmpresaDocumento()};
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
    LiberarDataModule();
}

// Names and values are built by separate calls, and a value reaches the right column only through
// its position. Both expected texts therefore break in the same groups of 9, 9, 8, 8, 7, 7, 8 and
// 10, which add up to 66.
TEST(ColumnasEmpresas, TheInsertWritesTheSixtySixColumnsInItsGroups)
{
    EXPECT_EQ(
        ColumnasEmpresa().listaInsert(QStringLiteral("\r ")),
        QStringLiteral(
            "Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, Expreso, CodigoProvincia, Provincia, Localidad,\r"
            " Telefono, Telefono2, Telefono3, Telefono4, CodPostal, Contacto, Contacto2, Contacto3, Contacto4,\r"
            " PorcComisionVenta, Recargo, Lista, Id_ListaEspecial, CodCondIVA, Id_CondicionPago, TipoDocumento, CUIT,\r"
            " Id_Cobrador, Cod_Cobrador, CodigoParaElCliente, Clase, Id_Categoria, Descuento, CuentaCC, Divisa,\r"
            " TipoPrecio, Id_Vendedor, CodigoVendedor, FechaCreacion, FechaUltimaOper, FechaCambioDatos, TieneMensaje,\r"
            " ComisionCobrador, Id_Garante, Cod_Garante, Rubro, LimiteCtaCte, LimiteDiasCompImpagos, TIngBrutos,\r"
            " NroIngBrutos, FAX, Horario, Interes, Id_Transporte, Cod_Transporte, SueldoTransporte, Observaciones,\r"
            " Actividad, CuentaBancaria, NombreFantasia, EMail, EMail2, EMailCC, PaginaWeb, Id_Pais, Pais, Estado"));

    TREmpresa e;
    e.IdEntidad = 1;
    e.IdSucursal = 1;
    e.Codigo = "777";
    // The apostrophe comes out as an acute accent, so it cannot close the quoted SQL text early.
    e.Nombre = "D'ALESSANDRO HNOS S.R.L.";
    e.Localidad = "Córdoba";
    e.CodCondIVA = 2;
    e.TipoDocumento = 80;
    e.CUIT = "30-71123456-6";
    e.Clase = 'P';
    e.CuentaCC = true;
    // Written with nine decimals, as 1234.567890123; the remaining digits are dropped.
    e.LimiteCtaCte = 1234.56789012345;
    // The 0.75 is 18:00 of that day. The column receives the date alone, so the time must not
    // show.
    e.FechaCreacion = EncodeDate(2026, 12, 14) + 0.75;
    e.PorcComisionVendedor = 5; // read only: never written
    e.IdPais = 200;
    e.Estado = 20;
    // Fields left unset do not all turn into NULL: Recargo gives 0 and TieneMensaje False, while
    // Id_CondicionPago and Descuento give NULL.
    EXPECT_EQ(ColumnasEmpresa().valoresInsert(e, QStringLiteral("\r")),
              QStringLiteral("1,1,'777','D´ALESSANDRO HNOS S.R.L.',NULL,NULL,NULL,NULL,'Córdoba',\r"
                             "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,\r"
                             "0,0,NULL,NULL,2,NULL,80,'30-71123456-6',\r"
                             "NULL,NULL,NULL,'P',NULL,NULL,True,NULL,\r"
                             "NULL,NULL,NULL,'2026-12-14',NULL,NULL,False,\r"
                             "0,NULL,NULL,NULL,1234.567890123,NULL,NULL,\r"
                             "NULL,NULL,NULL,0,NULL,NULL,0,NULL,\r"
                             "NULL,NULL,NULL,NULL,NULL,NULL,NULL,200,NULL,20"));
}
