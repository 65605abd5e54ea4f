// "Seleccione Lugar de entrega" on the real server, driven as a user would:
// what each way out gives back, the default place, new places, the checks
// of the address, the removal and the map.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/Seam.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/LugaresEntrega.h"
#include "entities/ProvinciasLocalidades.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasLugaresEntregaABM.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql")};

TFrmEmpresasLugaresEntregaABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmEmpresasLugaresEntregaABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

QStringList Codigos(const TFrmEmpresasLugaresEntregaABM* f)
{
    QStringList l;
    for (const TRLugarEntrega& x : f->Lugares())
        l << x.Codigo.str();
    return l;
}

// Types into one control as the keyboard would, then leaves it.
void Escribir(QLineEdit* e, const QString& s)
{
    e->setFocus();
    e->selectAll();
    for (QChar c : s)
        Tecla(e, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    emit e->editingFinished();
}

QString Lugar(qint64 id)
{
    return Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Codigo, Descripcion, Direccion, Id_Pais, "
                                         "CodigoProvincia, Provincia, IFNULL(Localidad, ''), IFNULL(CodPostal, ''), "
                                         "IFNULL(Id_Transporte, 0), IFNULL(Cod_Transporte, ''), Estado) "
                                         "FROM Empresas_LugaresEntrega WHERE Id_EmpLugEntrega = %1")
                              .arg(id));
}

TREmpresa Empresa(qint32 id)
{
    TREmpresa e;
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, QVariant(id), e));
    return e;
}

} // namespace

class FrmLugaresEntrega : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("lugent"), false, kSeeds); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    DobleImagenes provImagenes;
};
QString FrmLugaresEntrega::schema;

TEST_F(FrmLugaresEntrega, EachWayOutGivesItsPlace)
{
    // No company: no window, the branch's address.
    TRLugarEntrega lug;
    lug.IdEmpLugEntrega = 2;
    lug.Codigo = QStringLiteral("X");
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(true, TREmpresa{}, lug), 6);
    EXPECT_EQ(lug.IdEmpLugEntrega, 0);
    EXPECT_EQ(lug.Codigo.str(), QString());
    EXPECT_EQ(lug.Direccion.str(), QStringLiteral("Av. Colón 1234"));
    EXPECT_EQ(lug.Localidad.str(), QStringLiteral("Córdoba"));
    EXPECT_EQ(lug.CodigoProvincia, 4);
    EXPECT_EQ(lug.Provincia.str(), ProvinciaLista(4).Provincia);
    EXPECT_EQ(lug.CodPostal.str(), QStringLiteral("5000"));
    const TRLugarEntrega sucursal = lug;

    // F4 from the voucher editor: the branch as well.
    const TREmpresa e = Empresa(1);
    lug = TRLugarEntrega{};
    lug.IdEmpLugEntrega = 2;
    AlAbrir([](QDialog* d) {
        auto* f = Frm(d);
        EXPECT_TRUE(f->BtnLocal->isVisible());
        // The list stands on the place given; the deleted one is not listed.
        EXPECT_EQ(Codigos(f), (QStringList{"DF", "OB1"}));
        EXPECT_EQ(f->IdActual(), 2);
        EXPECT_EQ(f->EdtDireccion->text(), QStringLiteral("Belgrano 960"));
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_TRUE(f->CmbLocalidad->isEnabledTo(f->PnlEdicion));
        Tecla(Foco(f), Qt::Key_F4);
    });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(true, e, lug), 6);
    EXPECT_EQ(lug, sucursal);

    // Accepting without changes: the place the list stands on, as stored.
    lug = TRLugarEntrega{};
    lug.IdEmpLugEntrega = 2;
    AlAbrir([](QDialog* d) {
        auto* f = Frm(d);
        EXPECT_FALSE(f->BtnLocal->isVisible());
        Tecla(Foco(f), Qt::Key_F4); // not offered: nothing
        EXPECT_TRUE(f->isVisible());
        f->Grilla->setCurrentCell(0, 0);
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(false, e, lug), 1);
    TRLugarEntrega df;
    ASSERT_TRUE(GetRLugarEntrega(1, df));
    EXPECT_EQ(lug, df);

    // Cancel leaves the place as it was.
    AlAbrir([](QDialog* d) { Tecla(Foco(Frm(d)), Qt::Key_Escape); });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(true, e, lug), 2);
    EXPECT_EQ(lug, df);
}

TEST_F(FrmLugaresEntrega, ACompanyWithoutPlacesGetsItsFiscalAddressOnce)
{
    const TREmpresa e = Empresa(2);
    ASSERT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Empresas_LugaresEntrega WHERE Id_Empresa = 2")), 0);
    for (int vez = 0; vez < 2; ++vez) {
        TRLugarEntrega lug;
        AlAbrir([](QDialog* d) {
            auto* f = Frm(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione Lugar de entrega"));
            EXPECT_EQ(Codigos(f), QStringList{"DF"});
            EXPECT_EQ(f->Actual().Descripcion.str(), QStringLiteral("Domicilio Fiscal"));
            EXPECT_EQ(f->Actual().Direccion.str(), QStringLiteral("Bv. Roca 745"));
            EXPECT_FALSE(f->PnlEdicion->isEnabled());
            EXPECT_TRUE(f->BtnEdita->isEnabled());
            EXPECT_FALSE(f->BtnGrabar->isEnabled());
            f->cxBtnAceptar->click();
        });
        EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(false, e, lug), 1);
        EXPECT_EQ(lug.Codigo.str(), QStringLiteral("DF"));
        EXPECT_NE(lug.IdEmpLugEntrega, 0);
    }
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Empresas_LugaresEntrega WHERE Id_Empresa = 2")), 1);
}

TEST_F(FrmLugaresEntrega, ANewPlaceNeedsAnAddressAndIsStored)
{
    const TREmpresa e = Empresa(1);
    TRLugarEntrega lug;
    qint32 nuevo = 0;
    AlAbrir([&](QDialog* d) {
        auto* f = Frm(d);
        // The carriers: the empty choice, then class 'R' as "code - name".
        ASSERT_GE(f->CmbTransporte->count(), 2);
        EXPECT_EQ(f->CmbTransporte->itemText(0), QString());
        EXPECT_EQ(f->CmbTransporte->itemText(1), QStringLiteral("920 - TRANSPORTE SIERRAS CHICAS S.R.L."));

        f->BtnNuevo->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_TRUE(f->BtnGrabar->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->EdtDescripcion);
        EXPECT_EQ(f->Actual().IdPais, 200);
        EXPECT_EQ(f->Actual().CodigoProvincia, 1);
        EXPECT_EQ(f->EdtProvincia->text(), ProvinciaLista(1).Provincia);
        // Province 1 has no localities to choose.
        EXPECT_FALSE(f->CmbLocalidad->isEnabled());
        EXPECT_FALSE(f->EdtLocalidad->isEnabled());
        Escribir(f->EdtCodigo, QStringLiteral("dep"));
        Escribir(f->EdtDescripcion, QStringLiteral("depósito sur"));
        EXPECT_EQ(f->EdtDescripcion->text(), QStringLiteral("Depósito sur"));

        // Without address: refused, in the words of each button.
        f->BtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar una Direccion"));
        EXPECT_EQ(f->focusWidget(), f->EdtDireccion);
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar una Dirección"));
        EXPECT_EQ(Codigos(f), (QStringList{"DF", "OB1"}));

        // A province with localities: choosing one fills its postal code.
        const int cba = f->CmbProvincia->findData(4);
        f->CmbProvincia->setCurrentIndex(cba);
        emit f->CmbProvincia->activated(cba);
        EXPECT_TRUE(f->CmbLocalidad->isEnabled());
        const int loc = f->CmbLocalidad->findText(QStringLiteral("VILLA CARLOS PAZ"));
        ASSERT_GE(loc, 0);
        f->CmbLocalidad->setCurrentIndex(loc);
        emit f->CmbLocalidad->activated(loc);
        EXPECT_EQ(f->EdtLocalidad->text(), QStringLiteral("VILLA CARLOS PAZ"));
        f->CmbTransporte->setCurrentIndex(1);
        emit f->CmbTransporte->activated(1);
        Escribir(f->EdtDireccion, QStringLiteral("ruta 38 km 5"));
        f->BtnGrabar->click();
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_FALSE(f->BtnGrabar->isEnabled());
        EXPECT_EQ(Codigos(f), (QStringList{"DF", "OB1", "Dep"}));
        nuevo = f->IdActual();
        f->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(false, e, lug), 1);
    ASSERT_NE(nuevo, 0);
    EXPECT_EQ(lug.IdEmpLugEntrega, nuevo);
    EXPECT_EQ(Lugar(nuevo), QStringLiteral("1|Dep|Depósito sur|Ruta 38 km 5|200|4|%1|VILLA CARLOS PAZ|%2|21|920|20")
                                .arg(ProvinciaLista(4).Provincia, lug.CodPostal.str()));
    EXPECT_FALSE(lug.CodPostal.str().isEmpty());
}

TEST_F(FrmLugaresEntrega, EditingAcceptsWithF2AndRemovalAsksFirst)
{
    const TREmpresa e = Empresa(1);
    const qint32 id = qint32(Valor<qint64>(QStringLiteral(
        "SELECT MAX(Id_EmpLugEntrega) FROM Empresas_LugaresEntrega WHERE Id_Empresa = 1 AND Estado = 20")));
    TRLugarEntrega lug;
    lug.IdEmpLugEntrega = 2;
    AlAbrir([](QDialog* d) {
        auto* f = Frm(d);
        f->BtnEdita->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_FALSE(f->Grilla->isEnabled());
        Escribir(f->EdtHorario, QStringLiteral("Lun a Vie 7 a 13"));
        Tecla(Foco(f), Qt::Key_F2); // saved and chosen
    });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(false, e, lug), 1);
    EXPECT_EQ(lug.IdEmpLugEntrega, 2);
    EXPECT_EQ(lug.Horario.str(), QStringLiteral("Lun a Vie 7 a 13"));

    lug.IdEmpLugEntrega = id;
    AlAbrir([&](QDialog* d) {
        auto* f = Frm(d);
        EXPECT_EQ(f->IdActual(), id);
        const QString desc = f->Actual().Descripcion.str();
        seam.answerMessage(mrNo);
        f->BtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar lugar de entrega : ") + desc);
        EXPECT_EQ(f->Lugares().size(), id == 2 ? 2 : 3);
        seam.answerMessage(mrYes);
        f->BtnElimina->click();
        f->reject();
    });
    EXPECT_EQ(PrendeFrmEmpresasLugaresEntregaABM(false, e, lug), 2);
    EXPECT_EQ(
        Valor<int>(QStringLiteral("SELECT Estado FROM Empresas_LugaresEntrega WHERE Id_EmpLugEntrega = %1").arg(id)),
        22);
}

TEST_F(FrmLugaresEntrega, TheMapShowsTheBranchAndThePlace)
{
    // A logo for the active company: the start marker carries it.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    AdminSql(
        schema,
        QStringLiteral("UPDATE Entidades SET Logo = 0x%1 WHERE Id_Entidad = 1;").arg(QString::fromLatin1(png.toHex())));
    ConnectModule(schema, 1, 1);
    const TREmpresa e = Empresa(1);
    QString titulo;
    TRGoogleMapsMark inicio;
    QList<TRGoogleMapsMark> marcas;
    QSize icono, imagen;
    provImagenes.PrendeGoogleMaps = [&](const QString& t, const TRGoogleMapsMark& i, const QList<TRGoogleMapsMark>& m) {
        titulo = t;
        inicio = i;
        marcas = m;
        icono = QImage(i.MarkIconPath).size();
        imagen = QImage(i.MarkImagePath).size();
        return 1;
    };
    TRLugarEntrega lug;
    lug.IdEmpLugEntrega = 2;
    AlAbrir([](QDialog* d) {
        auto* f = Frm(d);
        f->BtnMapa->click();
        f->reject();
    });
    PrendeFrmEmpresasLugaresEntregaABM(false, e, lug);
    EXPECT_EQ(titulo, QStringLiteral("Belgrano 960"));
    EXPECT_EQ(inicio.Titulo, QStringLiteral("Casa Central"));
    EXPECT_EQ(inicio.Direccion, QStringLiteral("Av. Colón 1234"));
    EXPECT_TRUE(inicio.MarkAnimado);
    EXPECT_EQ(inicio.MarkURL, QStringLiteral("www.ferrecentro.com.ar"));
    EXPECT_EQ(icono, QSize(25, 25));
    EXPECT_EQ(imagen, QSize(40, 30));
    // The pictures were in a folder of their own, gone with the map.
    EXPECT_FALSE(QFileInfo::exists(inicio.MarkIconPath));
    EXPECT_FALSE(QFileInfo::exists(inicio.MarkImagePath));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(inicio.MarkIconPath).path()));
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_EQ(marcas.at(0).Titulo, QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L. (1)"));
    EXPECT_EQ(marcas.at(0).Direccion, QStringLiteral("Belgrano 960"));
    EXPECT_EQ(marcas.at(0).Pais, QStringLiteral("Argentina"));
    EXPECT_FALSE(marcas.at(0).MarkAnimado);
    AdminSql(schema, QStringLiteral("UPDATE Entidades SET Logo = NULL WHERE Id_Entidad = 1;"));
}
