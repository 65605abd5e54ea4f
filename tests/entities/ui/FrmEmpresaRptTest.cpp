// The file card of a company as it prints: the bands its rules choose, read
// back from the PDF.
#include "core/data/DataModule.h"
#include "entities/FichaEmpresa.h"
#include "entities/ui/FrmEmpresaRpt.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// A customer whose auxiliary row holds only a situation of its own.
const char* kDesocupado = R"(
INSERT INTO EmpresasAux (Id_Emp, CodEmp, LaboralSituacion, Estado) VALUES (3, '3', 'Jubilado', 20);
)";

class FichaEmpresa : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("ficha"), false, kSeeds);
        AdminSql(schema, QString::fromUtf8(kDesocupado));
    }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        ASSERT_TRUE(dir.isValid());
        anterior = PrevisualizarFichaEmpresa;
        PrevisualizarFichaEmpresa = [this](ReporteQr& qr, QWidget*) {
            titulos << qr.titulo;
            const QString pdf = dir.filePath(QStringLiteral("ficha%1.pdf").arg(titulos.size()));
            qr.GuardarPDF(pdf);
            textos << PdfText(pdf).simplified();
        };
    }
    void TearDown() override
    {
        PrevisualizarFichaEmpresa = anterior;
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    QTemporaryDir dir;
    QStringList titulos;
    QStringList textos;
    std::function<void(ReporteQr&, QWidget*)> anterior;
};
QString FichaEmpresa::schema;

const QString kPersonales = QStringLiteral("Nombre Materno :");
const QString kSituacion = QStringLiteral("Situación Laboral :");
const QString kLaborales = QStringLiteral("Modo de contratación :");
const QString kAutonomo = QStringLiteral("Ramo o Profesión :");
const QString kFirma = QStringLiteral("Firma y Aclaración");

} // namespace

TEST_F(FichaEmpresa, TheBandsFollowTheAuxiliaryRow)
{
    const struct {
        qint32 id;
        bool firma;
        const char* titulo;
        QStringList muestra;
        QStringList omite;
    } casos[] = {
        // No auxiliary row: the company alone.
        {1,
         false,
         "Datos de 1 - CONSTRUCTORA MEDITERRANEA S.R.L.",
         {"Razón Social / Nombre : CONSTRUCTORA MEDITERRANEA S.R.L.", "Condición IVA : Responsable Inscripto",
          "Categoría : Empresas constructoras", "Clase : Cliente", "Fecha de Alta : 11/04/2016"},
         {kPersonales, kSituacion, kLaborales, kAutonomo, kFirma}},
        // An employee: personal and employment data, signed.
        {18,
         true,
         "Datos de 901 - LUNA MARTIN EZEQUIEL",
         {"Nombre Materno : Elsa Beatriz Funes", "Nacionalidad : Argentina", "Estado Civil : Casado",
          "Situación Laboral : Bajo relación de dependecia", "Compania : FERRETERIA DEL CENTRO S.A.",
          "Remuneración Total : 1.420.000,00", "Otros Ingresos permanentes : SI",
          "Dirección : Av. Colón 1234 Córdoba Córdoba", kFirma},
         {kAutonomo}},
        // Self-employed: the situation and its own band.
        {4,
         false,
         "Datos de 4 - GARCIA ROBERTO DANIEL",
         {"Situación Laboral : Autónomo", "Condición IVA : Responsable Monotributo", "Ramo o Profesión : Plomería",
          "Establecido desde : 01/05/2009", "Estado Civil : Soltero"},
         {kLaborales, kFirma}},
        // Another situation: printed alone.
        {3,
         false,
         "Datos de 3 - PEREYRA MARIA LAURA",
         {"Situación Laboral : Jubilado"},
         {kPersonales, kLaborales, kAutonomo}},
    };
    for (const auto& c : casos) {
        titulos.clear();
        textos.clear();
        PrendeFrmEmpresaRpt(c.id, c.firma);
        ASSERT_EQ(titulos, QStringList{QStringLiteral("Histórico de Personas")}) << c.id;
        const QString& texto = textos.first();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Fecha : "))) << c.id;
        for (const QString& s : c.muestra)
            EXPECT_TRUE(texto.contains(s)) << c.id << ": " << s.toStdString() << "\n" << texto.toStdString();
        for (const QString& s : c.omite)
            EXPECT_FALSE(texto.contains(s)) << c.id << ": " << s.toStdString();
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FichaEmpresa, NoCompanyOpensNothing)
{
    PrendeFrmEmpresaRpt(0, true);
    PrendeFrmEmpresaRpt(999, true);
    EXPECT_TRUE(titulos.isEmpty());
    TFichaEmpresa f;
    EXPECT_FALSE(f.Preparar(0, false));
}
