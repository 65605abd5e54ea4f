// The generation of a new voucher from the editor's work rows, on the real
// server: what stops it before anything is written, and the electronic
// numerator moved after an authorisation.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

class GeneracionComprobante : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InicIni();
        schema = new QString(
            FreshCompany(QStringLiteral("generacion"), true, {QStringLiteral("tests/invoicing/seeds/vehiculos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString* schema;
};
QString* GeneracionComprobante::schema = nullptr;

} // namespace

// Nothing reaches the voucher tables when a check before the number stops
// the generation: the empty lines go, the first vehicle line without
// vehicles is told, and the work rows stay for the user to complete.
TEST_F(GeneracionComprobante, AVehicleLineWithoutVehiclesStopsBeforeAnythingIsWritten)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.ActUsaVehiculos = true;
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = 1, Id_PtoVta = 2, NroPtoVta = '0002', Id_Empresa = 2, "
                        "CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', CUIT = '30711234566', "
                        "CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1 WHERE Id_TmpComp = %1")
             .arg(id));
    // An empty line, a vehicle line with its unit, and two without.
    for (const auto& [renglon, art, codigo, tipo] :
         {std::tuple{1, 0, "", 0}, {2, 8806, "MOTO-150", 6}, {3, 8806, "MOTO-150B", 6}, {4, 8806, "MOTO-150C", 6}})
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Cantidad, TipoArticulo, Estado) VALUES (%1, %2, %3, '%4', %5, %6, 20)")
                 .arg(id)
                 .arg(renglon)
                 .arg(art)
                 .arg(QLatin1String(codigo))
                 .arg(art == 0 ? 0 : 1)
                 .arg(tipo));
    Exec(QStringLiteral(
             "INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Vehiculo, Id_Articulo) "
             "SELECT Id_TmpComp, Id_TmpCompDet, 1, 8806 FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
             "CodigoArticulo = 'MOTO-150'")
             .arg(id));
    const QString comprobantes = QStringLiteral("SELECT COUNT(*) FROM Comprobantes");
    const qint64 antes = Cuenta(comprobantes);
    const qint64 numerador = Cuenta(QStringLiteral("SELECT IFNULL(SUM(ProximoNro), 0) FROM NumeradoresComprobantes"));

    QStringList dichos;
    TPreguntasGeneracion p;
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    ed.IdUltCompGenerado = 77;
    ed.CanceloAutorizFE = true;
    EXPECT_FALSE(GenerarComprobante(ed, p));
    EXPECT_EQ(dichos, QStringList{QStringLiteral("El Artículo \"MOTO-150B\" no posee Vehículo asignado.")});
    EXPECT_EQ(ed.IdUltCompGenerado, 0);
    EXPECT_FALSE(ed.CanceloAutorizFE);
    EXPECT_EQ(Cuenta(comprobantes), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT IFNULL(SUM(ProximoNro), 0) FROM NumeradoresComprobantes")), numerador);
    EXPECT_EQ(TextoFilas(QStringLiteral("SELECT CodigoArticulo FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                        "ORDER BY NroRenglon")
                             .arg(id)),
              QStringLiteral("MOTO-150; MOTO-150B; MOTO-150C"));
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
}

// After the agency numbered a voucher, its numerator offers the number
// after it, and never goes back: a workstation that authorised an earlier
// number later leaves the numerator where the later one put it.
TEST_F(GeneracionComprobante, TheElectronicNumeratorOnlyMovesForward)
{
    Exec(QStringLiteral("DELETE FROM NumeradoresComprobantes WHERE Id_PtoVta = 9 AND Tipo = 1"));
    Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                        "Grupo, ProximoNro, Copias) VALUES (9, 1, 'Factura A', 'FA', 1, 1, 41, 1)"));
    const auto proximo = [] {
        return Cuenta(
            QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 9 AND Tipo = 1"));
    };
    struct Caso {
        qint64 autorizado, proximo;
    } casos[] = {{41, 42}, {45, 46}, {43, 46}, {46, 47}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.autorizado);
        AvanzarNumeradorFE(9, 1, c.autorizado);
        EXPECT_EQ(proximo(), c.proximo);
    }
    // Another point of sale's numerator is not touched.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM NumeradoresComprobantes WHERE Id_PtoVta <> 9 AND "
                                    "ProximoNro = 47")),
              0);
}
