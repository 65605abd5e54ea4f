// "Nueva Empresa" on the real server, driven by its keys: the suggested
// code, the defaults of the new row, the save steps and their refusals.
#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/ui/UiKeys.h"
#include "entities/Codificacion.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// Scripts handed to FreshCompany when the suite's schema is built. Literals expected below, such
// as seller 15 with code 900, belong to the demo rows, so changing the demo data can break the
// expectations here.
const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql"), QStringLiteral("db/demo/300-divisas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// Counts every row, whatever its class or state. The tests share one schema, so they compare this
// with a count taken at their start and not with a fixed number.
qint64 Cantidad() { return trv::Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Empresas")); }

// Runs the window on a script; the script leaves it closed.
int Abrir(char clase, TREmpresa& e, const std::function<void(TFrmEmpresasAltaRapida*)>& guion)
{
    // The script has to be registered before the window opens, because the call below returns only
    // once the window is closed. An ASSERT inside a script leaves just that lambda, not the test
    // that called Abrir.
    AlAbrir([guion](QDialog* d) {
        auto* f = qobject_cast<TFrmEmpresasAltaRapida*>(d);
        ASSERT_NE(f, nullptr);
        guion(f);
    });
    // The tests expect 1 when the company was stored, with its row in e, and 2 when the window was
    // left with Escape, with e as the caller passed it.
    return PrendeFrmEmpresasAltaRapida(QString(), clase, e);
}

// Types a text into one control, key by key.
void Escribir(QWidget* w, const QString& s)
{
    // Qt numbers its letter keys by the upper-case character, so 'n' goes out as key N while its
    // text stays "n". Upper-casing the text is thus left to the control under test.
    for (QChar c : s)
        Tecla(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// The columns of a stored company that the window fills, joined by "|".
QString Guardada(qint32 id)
{
    // CONCAT_WS skips NULL arguments, so a NULL column does not leave an empty place between bars:
    // later values move one place left. An empty string does keep its place. Comparing all 21
    // values therefore also shows that none of them is NULL.
    return trv::Valor<QString>(
        QStringLiteral("SELECT CONCAT_WS('|', Codigo, Clase, Nombre, CodCondIVA, TipoDocumento, CUIT, Divisa,"
                       " CodigoProvincia, Provincia, Localidad, CodPostal, Id_Pais, Pais, CuentaCC, Id_Categoria,"
                       " TipoPrecio, Id_Vendedor, CodigoVendedor, Estado, Id_Entidad, Id_Sucursal)"
                       " FROM Empresas WHERE Id_Empresa = %1")
            .arg(id));
}

qint64 ProxNroClientes()
{
    // The column holds the next number to hand out, not the last one used: after code 12 is stored
    // it reads 13.
    return trv::Valor<qint64>(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 1"));
}

} // namespace

// The schema is static and built once, so rows stored by one test are seen by those that run after
// it; a test that changes a shared setting puts it back at its end. The seam, the doubles and the
// recorded ids are plain members, made anew for each test.
class FrmAltaRapida : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("altarap"), false, kSeeds);
        // Source of the price type 2 that the first test expects as a customer's default. It is
        // set before any test connects the module.
        AdminSql(schema, QStringLiteral("UPDATE Sucursales SET PrecioFactCliente = 2 WHERE Id_Sucursal = 1;"));
    }
    void SetUp() override
    {
        // The active user is global and would outlive the test that set it, as the first one does
        // with user 1. Emptying it keeps that user's seller out of the next test.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        // The demo company uses the accounting module: its assignment
        // dialog is recorded.
        provContabilidadEmpresas.PreguntaImputacionCtaNuevoObjeto = [] { return true; };
        // A yes to the question above and a count of 0 here let a save go on to the assignment
        // below, which notes the company id and reports success without opening a dialog.
        provContabilidadEmpresas.GetCantidadImputacionesEmpresa = [](qint32) { return 0; };
        provContabilidadEmpresas.ImputarCuentaContableAEmpresa = [this](qint32 id) {
            imputadas << id;
            return true;
        };
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    DobleContabilidadEmpresas provContabilidadEmpresas;
    DobleImpuestos provImpuestos;
    QList<qint32> imputadas;
};
QString FrmAltaRapida::schema;

TEST_F(FrmAltaRapida, SuggestedCustomerCodeStoresTheDefaultsMovesTheSeriesAndLogs)
{
    // The user is seller 15 (code 900): the new company keeps that seller.
    AdminSql(schema, QStringLiteral("UPDATE Usuarios SET Id_EmpVendedor = 15 WHERE Id_Usuario = 1;"));
    // The user is loaded after the update above, so that the active user carries seller 15 into
    // the window's defaults.
    ASSERT_TRUE(SetUsuarioActivoById(1));
    const qint64 antes = Cantidad();
    TREmpresa e;
    const int r = Abrir('C', e, [](TFrmEmpresasAltaRapida* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ingrese Nuevo Código de Cliente"));
        EXPECT_FALSE(f->PnlDatos->isEnabled());
        EXPECT_FALSE(f->BtnGuardar->isEnabled());
        EXPECT_FALSE(f->BtnAFIP->isEnabled());
        EXPECT_EQ(f->LblEstado->text(), QStringLiteral("Sugerir nuevo Código [F10]   "));
        // This application-wide switch is off while the code is being asked, on once the data
        // panel opens, and off again after the window closes. The three checks in this test follow
        // it through those stages.
        EXPECT_FALSE(AppMovEnterActiva());
        // Customer numbers 10 and 11 are taken: the next free one.
        Tecla(f->EdtCodigo, Qt::Key_F10);
        EXPECT_EQ(f->EdtCodigo->text(), QStringLiteral("12"));
        // Marks the code as suggested and not typed. The next test shows what that allows: a
        // suggested code that gets taken is replaced at save time.
        EXPECT_TRUE(f->Modelo().SugNuevoCod());
        Tecla(f->EdtCodigo, Qt::Key_Return);
        ASSERT_TRUE(f->PnlDatos->isEnabled());
        EXPECT_FALSE(f->PnlCodigo->isEnabled());
        EXPECT_TRUE(f->BtnGuardar->isEnabled());
        EXPECT_TRUE(f->BtnMasDatos->isVisibleTo(f));
        EXPECT_TRUE(AppMovEnterActiva());
        // The defaults of a new company.
        EXPECT_EQ(f->CmbCondIVA->currentData().toInt(), 2);
        EXPECT_EQ(f->CmbTipoDoc->currentData().toInt(), 80);
        EXPECT_EQ(f->CmbDivisa->currentData().toString(), QStringLiteral("P"));
        EXPECT_EQ(f->CmbTipoPrecio->currentData().toInt(), 2);
        EXPECT_EQ(f->CmbCategoria->currentData().toInt(), 1);
        EXPECT_TRUE(f->ChkCuentaCC->isChecked());
        // The row already carries province 1 by default, yet the text stays empty until a province
        // is picked.
        EXPECT_TRUE(f->EdtProvincia->text().isEmpty());
        EXPECT_EQ(f->Modelo().Fila.CodigoProvincia, 1);
        EXPECT_EQ(f->Modelo().Fila.IdPais, 200);
        EXPECT_EQ(f->Modelo().Fila.Id_Vendedor, 15);
        EXPECT_EQ(f->Modelo().Fila.CodigoVendedor.str(), QStringLiteral("900"));
        EXPECT_EQ(f->EdtClase->text(), QStringLiteral("Cliente"));
        // The data, a province and one of its localities.
        f->EdtNombre->setText(QStringLiteral("FERRETERIA NUEVA S.R.L."));
        f->EdtCUIT->setText(QStringLiteral("30712345671"));
        // QLineEdit does not emit editingFinished on setText, so the test emits it to run the
        // window's handler, which groups the eleven digits as 2-8-1: 30712345671 becomes
        // 30-71234567-1.
        Q_EMIT f->EdtCUIT->editingFinished();
        EXPECT_EQ(f->EdtCUIT->text(), QStringLiteral("30-71234567-1"));
        // Qt emits activated for a user's choice, not for a change made by code, so it is raised
        // by hand with the index of province 4. The handler fills in the name and loads that
        // province's localities, which the lookup below needs.
        Q_EMIT f->CmbProvincia->activated(f->CmbProvincia->findData(4));
        EXPECT_EQ(f->EdtProvincia->text(), QStringLiteral("Cordoba"));
        const int villaMaria = f->CmbLocalidad->findText(QStringLiteral("VILLA MARIA"));
        ASSERT_GE(villaMaria, 0);
        EXPECT_EQ(f->CmbLocalidad->findText(QStringLiteral("ROSARIO")), -1); // another province's
        // Picking a locality fills in its postal code as well as its name.
        Q_EMIT f->CmbLocalidad->activated(villaMaria);
        EXPECT_EQ(f->EdtLocalidad->text(), QStringLiteral("VILLA MARIA"));
        EXPECT_EQ(f->EdtCodPostal->text(), QStringLiteral("5900"));
        Tecla(f->EdtNombre, Qt::Key_F2);
    });
    // Stops here if nothing was stored, since the checks below look up rows by e.IdEmpresa.
    ASSERT_EQ(r, 1);
    EXPECT_FALSE(AppMovEnterActiva());
    EXPECT_NE(e.IdEmpresa, 0);
    EXPECT_EQ(e.Codigo.str(), QStringLiteral("12"));
    EXPECT_EQ(Cantidad(), antes + 1);
    // Name, document and locality data come from the script, with province 4 in place of the
    // default 1. The remaining values, such as price type 2 and seller 15, are the defaults
    // checked above, now read back from the table.
    EXPECT_EQ(Guardada(e.IdEmpresa),
              QStringLiteral("12|C|FERRETERIA NUEVA S.R.L.|2|80|30-71234567-1|P|4|Cordoba|VILLA MARIA|5900|200|"
                             "ARGENTINA|1|1|2|15|900|20|1|1"));
    EXPECT_EQ(ProxNroClientes(), 13);
    // The assignment was asked for once, and with the id of the stored row.
    EXPECT_EQ(imputadas, QList<qint32>{e.IdEmpresa});
    EXPECT_EQ(trv::Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Empresa'"
                                                " AND Tabla = 'EMPRESAS' AND Id_KeyTabla = %1 AND EstadoTabla = 20")
                                     .arg(e.IdEmpresa)),
              1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char(10)).toStdString();
    // The schema is shared, so the user's seller is removed again for the tests that follow.
    AdminSql(schema, QStringLiteral("UPDATE Usuarios SET Id_EmpVendedor = NULL WHERE Id_Usuario = 1;"));
}

TEST_F(FrmAltaRapida, SuggestionTakenByAnotherWorkstationStoresTheNextFreeCode)
{
    QString sugerido;
    // Asks for the free code outside the window, so the test does not depend on how many customers
    // earlier tests stored. The check after F10 confirms that the window proposes the same one.
    ASSERT_TRUE(GetNuevoCodigoInexistente(ObjCodClientes, 0, sugerido));
    const qint32 n = sugerido.toInt();
    TREmpresa e;
    const int r = Abrir('C', e, [&](TFrmEmpresasAltaRapida* f) {
        Tecla(f->EdtCodigo, Qt::Key_F10);
        ASSERT_EQ(f->EdtCodigo->text(), sugerido);
        Tecla(f->EdtCodigo, Qt::Key_Return);
        f->EdtNombre->setText(QStringLiteral("GOMEZ HUGO"));
        // Meanwhile another workstation stores a company with that code.
        OtraSesion(schema).Exec(QStringLiteral("INSERT INTO Empresas (Id_Entidad, Id_Sucursal, Codigo, Nombre, Clase, "
                                               "Estado) VALUES (1, 1, '%1', 'OTRA ESTACION', 'C', 20)")
                                    .arg(sugerido));
        // "mas datos..." saves; the master window is not there yet.
        f->BtnMasDatos->click();
    });
    ASSERT_EQ(r, 1);
    // If 13 was suggested, the other session holds 13, this company gets 14, and the series moves
    // on to 15, which is n + 2.
    EXPECT_EQ(e.Codigo.str(), QString::number(n + 1));
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("GOMEZ HUGO"));
    EXPECT_EQ(ProxNroClientes(), n + 2);
    EXPECT_EQ(seam.messages(), QStringList{TextoComandoNoDisponible(QStringLiteral("mas datos..."))});
}

TEST_F(FrmAltaRapida, RefusalsKeepTheWindowOpenAndWriteNothing)
{
    const qint64 antes = Cantidad();
    TREmpresa e;
    // A name set by the caller, to show at the end that cancelling leaves the caller's record
    // untouched.
    e.Nombre = QStringLiteral("DEL LLAMADOR");
    const int r = Abrir('C', e, [this](TFrmEmpresasAltaRapida* f) {
        // No code.
        Tecla(f->EdtCodigo, Qt::Key_Return);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar un Código"));
        // A code in use.
        f->EdtCodigo->setText(QStringLiteral("1"));
        Tecla(f->EdtCodigo, Qt::Key_Return);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("La Empresa \"1\" ya existe"));
        // The refused code leaves the window at its first step, with the data panel still closed.
        EXPECT_FALSE(f->PnlDatos->isEnabled());
        // A code typed in lower case is upper-cased.
        f->EdtCodigo->clear();
        Escribir(f->EdtCodigo, QStringLiteral("nv-7"));
        EXPECT_EQ(f->EdtCodigo->text(), QStringLiteral("NV-7"));
        Tecla(f->EdtCodigo, Qt::Key_Return);
        ASSERT_TRUE(f->PnlDatos->isEnabled());
        // No name.
        Tecla(f->EdtNombre, Qt::Key_F2);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar un Nombre"));
        // A CUIT whose check digit is wrong: told, and editing goes on.
        f->EdtCUIT->setText(QStringLiteral("30712345670"));
        Q_EMIT f->EdtCUIT->editingFinished();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("El Nro de C.U.I.T. no es Válido."));
        EXPECT_EQ(f->EdtCUIT->text(), QStringLiteral("30-71234567-0"));
        // Another document type is left as typed.
        f->CmbTipoDoc->setCurrentIndex(f->CmbTipoDoc->findData(96));
        f->EdtCUIT->setText(QStringLiteral("25346789"));
        Q_EMIT f->EdtCUIT->editingFinished();
        EXPECT_EQ(f->EdtCUIT->text(), QStringLiteral("25346789"));
        EXPECT_TRUE(f->isVisible());
        Tecla(f->EdtNombre, Qt::Key_Escape);
    });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("DEL LLAMADOR"));
    EXPECT_EQ(Cantidad(), antes);
    // The four are no code, code in use, no name and wrong CUIT. The lower-case code and the other
    // document type added none.
    EXPECT_EQ(seam.messages().size(), 4);
}

TEST_F(FrmAltaRapida, DocumentHeldByACompanyOfTheClassWithTheBranchCheck)
{
    AdminSql(schema, QStringLiteral("UPDATE Sucursales SET VerificaCUITRepetido = 1 WHERE Id_Sucursal = 1;"));
    // SetUp connected before the branch setting was changed, so the module is connected again to
    // work with the new value.
    ConnectModule(schema, 1, 1);
    const qint64 antes = Cantidad();
    // Customer 1 holds 30-70845612-4; typed without hyphens it is the same.
    const auto guion = [this](TFrmEmpresasAltaRapida* f) {
        f->EdtCodigo->setText(QStringLiteral("X100"));
        Tecla(f->EdtCodigo, Qt::Key_Return);
        f->EdtNombre->setText(QStringLiteral("MEDITERRANEA BIS"));
        f->EdtCUIT->setText(QStringLiteral("30708456124"));
        Q_EMIT f->EdtCUIT->editingFinished();
        Tecla(f->EdtNombre, Qt::Key_F2);
        if (f->isVisible())
            Tecla(f->EdtNombre, Qt::Key_Escape);
    };
    TREmpresa e;
    EXPECT_EQ(Abrir('C', e, guion), 2);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.lastMessage().contains(QStringLiteral("1 - CONSTRUCTORA MEDITERRANEA S.R.L.")));
    EXPECT_TRUE(seam.lastMessage().contains(QStringLiteral("ya posee ese número de documento.")));
    EXPECT_EQ(Cantidad(), antes);
    // A supplier with the same number is not of the class.
    seam.clear();
    EXPECT_EQ(Abrir('P', e, guion), 1);
    EXPECT_EQ(Cantidad(), antes + 1);
    EXPECT_TRUE(seam.messages().isEmpty());
    AdminSql(schema, QStringLiteral("UPDATE Sucursales SET VerificaCUITRepetido = 0 WHERE Id_Sucursal = 1;"));
}

TEST_F(FrmAltaRapida, ClassWithoutSeriesSuggestsNothing)
{
    TREmpresa e;
    // For class D, F10 leaves the code empty and the suggestion flag off, without failing, and
    // Escape still closes the window with 2.
    EXPECT_EQ(Abrir('D', e,
                    [](TFrmEmpresasAltaRapida* f) {
                        Tecla(f->EdtCodigo, Qt::Key_F10);
                        EXPECT_TRUE(f->EdtCodigo->text().isEmpty());
                        EXPECT_FALSE(f->Modelo().SugNuevoCod());
                        Tecla(f->EdtCodigo, Qt::Key_Escape);
                    }),
              2);
}

TEST_F(FrmAltaRapida, RegistryUpdateOnlyForAStoredCompany)
{
    QList<qint32> pedidas;
    // Records each company id asked for. It answers false, and the window still closes with 1,
    // because the company was stored before the registry was asked.
    provImpuestos.PadronAgipGetPorcDeEmp = [&pedidas](qint32 id, TDateTime) {
        pedidas << id;
        return false;
    };
    TREmpresa e;
    const int r = Abrir('C', e, [&](TFrmEmpresasAltaRapida* f) {
        f->EdtCodigo->setText(QStringLiteral("AG1"));
        Tecla(f->EdtCodigo, Qt::Key_Return);
        f->EdtCUIT->setText(QStringLiteral("30-71234567-1"));
        // A final consumer has no rates.
        f->CmbCondIVA->setCurrentIndex(f->CmbCondIVA->findData(1));
        // The name is still empty here, yet the message is about the final consumer: that check
        // comes before the attempt to save.
        f->Actualizar(TPadronIB::Agip);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("El Consumidor Final, es exento de Percepción/Retención."));
        f->CmbCondIVA->setCurrentIndex(f->CmbCondIVA->findData(2));
        // The save stops without a name: the registry is not asked.
        f->Actualizar(TPadronIB::Agip);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar un Nombre"));
        EXPECT_TRUE(pedidas.isEmpty());
        EXPECT_TRUE(f->isVisible());
        f->EdtNombre->setText(QStringLiteral("AGIP PRUEBA S.A."));
        // With a name the save succeeds, the registry is asked with the new id, and the window
        // closes without a further key.
        f->Actualizar(TPadronIB::Agip);
    });
    ASSERT_EQ(r, 1);
    EXPECT_EQ(pedidas, QList<qint32>{e.IdEmpresa});
    EXPECT_EQ(e.Codigo.str(), QStringLiteral("AG1"));
}

TEST_F(FrmAltaRapida, TaxpayerRegisterDataTakenWhenConfirmed)
{
    QStringList pedidos;
    // Stands in for the register query: it notes the number received and fills a fresh record, so
    // fields not set here keep their defaults. The CUIT goes back as received, in digits without
    // hyphens.
    provImpuestos.GetDatosFromAFIP = [&pedidos](const QString& nro, TREmpresa& r, QString& estado) {
        pedidos << nro;
        r = TREmpresa{};
        r.Nombre = QStringLiteral("ALUMINIOS DEL SUR S.A.");
        r.Direccion = QStringLiteral("RUTA 9 KM 12");
        r.Localidad = QStringLiteral("ROSARIO");
        r.Provincia = QStringLiteral("Santa Fe");
        r.CodigoProvincia = 21;
        r.CodPostal = QStringLiteral("2000");
        r.CUIT = nro;
        r.TipoDocumento = 80;
        r.CodCondIVA = 4;
        estado = QStringLiteral("ACTIVO");
        return true;
    };
    TREmpresa e;
    EXPECT_EQ(Abrir('C', e,
                    [&](TFrmEmpresasAltaRapida* f) {
                        f->EdtCodigo->setText(QStringLiteral("AF1"));
                        Tecla(f->EdtCodigo, Qt::Key_Return);
                        f->EdtNombre->setText(QStringLiteral("PROVISORIO"));
                        f->EdtCUIT->setText(QStringLiteral("30-71234567-1"));
                        // The number dialog proposes the digits of the row's
                        // document; it is accepted as it comes.
                        AlAbrir([&](QDialog* d) { Tecla(Foco(d), Qt::Key_F2); });
                        seam.answerMessage(mrNo);
                        f->BtnAFIP->click();
                        // Answering no discards the data received and keeps the name typed before.
                        EXPECT_EQ(f->EdtNombre->text(), QStringLiteral("PROVISORIO"));
                        AlAbrir([&](QDialog* d) { Tecla(Foco(d), Qt::Key_F2); });
                        seam.answerMessage(mrYes);
                        f->BtnAFIP->click();
                        EXPECT_EQ(f->EdtNombre->text(), QStringLiteral("ALUMINIOS DEL SUR S.A."));
                        EXPECT_EQ(f->EdtDireccion->text(), QStringLiteral("RUTA 9 KM 12"));
                        EXPECT_EQ(f->EdtLocalidad->text(), QStringLiteral("ROSARIO"));
                        EXPECT_EQ(f->EdtProvincia->text(), QStringLiteral("Santa Fe"));
                        EXPECT_EQ(f->CmbCondIVA->currentData().toInt(), 4);
                        Tecla(f->EdtNombre, Qt::Key_F2);
                    }),
              1);
    // The register was asked both times, since the confirmation comes after the query. The hyphens
    // of 30-71234567-1 were removed before asking.
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("30712345671"), QStringLiteral("30712345671")}));
    ASSERT_EQ(seam.messages().size(), 2);
    // The name of tax condition 4 is read from the database, so the expected text follows whatever
    // that function returns.
    EXPECT_EQ(seam.messages().last(),
              QStringLiteral("Incorporar los siguientes datos :\rRazon Social : ALUMINIOS DEL SUR S.A.\r"
                             "Direccion    : RUTA 9 KM 12 ROSARIO Santa Fe\rCond.IVA     : %1\rESTADO       : ACTIVO")
                  .arg(trv::Valor<QString>(QStringLiteral("SELECT vxtables.GetNomCondIVAGes(4)"))));
    // Fields 0 to 10 are the first eleven, from the code to the postal code. The document is now
    // stored without hyphens, because the register's record replaced the typed one.
    EXPECT_EQ(Guardada(e.IdEmpresa).section(QLatin1Char('|'), 0, 10),
              QStringLiteral("AF1|C|ALUMINIOS DEL SUR S.A.|4|80|30712345671|P|21|Santa Fe|ROSARIO|2000"));
}

TEST_F(FrmAltaRapida, RatePanelsFollowTheCompanysGrossIncomeAgentRoles)
{
    // The text supplies three values of the insert below: agent type, tribute and province.
    // "'Retención', 2, 2" gives VALUES (1, 'Retención', 2, 2, 'IIBB', 20). The two rows differ in
    // both agent type and province; a null pointer means no row.
    const struct {
        const char* agente; // the active company's agent row of gross income, if any
        bool agip;
        bool arba;
    } casos[] = {
        {nullptr, false, false},
        {"'Retención', 2, 2", false, true},
        {"'Percepción', 2, 1", true, false},
    };
    for (const auto& c : casos) {
        // Clears the previous case's row, and any that came with the schema, so each window sees
        // just the role of its own case.
        AdminSql(schema, QStringLiteral("DELETE FROM Entidades_AgentePercRet WHERE Id_TipoTributo = 2;"));
        if (c.agente)
            AdminSql(schema,
                     QStringLiteral("INSERT INTO Entidades_AgentePercRet (Id_Entidad, TipoAgente, Id_TipoTributo, "
                                    "Id_Provincia, Concepto, Estado) VALUES (1, %1, 'IIBB', 20);")
                         .arg(QString::fromUtf8(c.agente)));
        TREmpresa e;
        Abrir('C', e, [&](TFrmEmpresasAltaRapida* f) {
            // isVisibleTo tells whether the panel would show along with its window, so it reflects
            // the panel's own setting.
            EXPECT_EQ(f->PnlAgip->isVisibleTo(f), c.agip) << (c.agente ? c.agente : "none");
            EXPECT_EQ(f->PnlArba->isVisibleTo(f), c.arba) << (c.agente ? c.agente : "none");
            EXPECT_EQ(f->PnlArba->toolTip(),
                      QStringLiteral("Para Ingresar los % de Ing Brutos su firma debe ser Agente de Perc/Ret IB. "
                                     "Verifique en el Menu de Datos-Condiciones Generales."));
            Tecla(f->EdtCodigo, Qt::Key_Escape);
        });
    }
    // Leaves no agent row of this tribute behind for other tests on the shared schema.
    AdminSql(schema, QStringLiteral("DELETE FROM Entidades_AgentePercRet WHERE Id_TipoTributo = 2;"));
}
