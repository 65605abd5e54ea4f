/*
 * Checks company records as plain values: cleared back to their default state, cut to the field
 * width when a text is assigned, and copied without sharing anything. It also pins the default
 * class set, the quoted list made from a set, the ordinals of the look-up keys and the table name.
 * Each test builds its own values without a fixture, so they do not depend on the order they run
 * in.
 */
#include "core/text/Conjuntos.h"
#include "entities/TEmpresas.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(CompanyRecords, ClearingLeavesNoCompany)
{
    TREmpresa e;
    e.IdEmpresa = 12;
    e.IdEntidad = 1;
    e.Codigo = "500";
    e.Nombre = "HERRAMIENTAS ARGENTINAS S.A.";
    e.Clase = 'P';
    e.Divisa = 'P';
    e.CuentaCC = true;
    e.FechaCreacion = 42073;
    e.FechaUltimaOper = 46000.5;
    e.LimiteCtaCte = 1500000;
    e.SaldoCtaCteTMP = -12.5;
    e.CodigoZona = "CEN";
    VaciarREmpresa(e);
    // Comparing with a default record also covers fields this test never filled; the checks below
    // say which field was left behind.
    EXPECT_EQ(e, TREmpresa{});
    EXPECT_EQ(e.IdEmpresa, 0);
    EXPECT_TRUE(e.Codigo.isEmpty());
    EXPECT_TRUE(e.Nombre.isEmpty());
    EXPECT_EQ(e.Clase, '\0');
    EXPECT_EQ(e.Divisa, '\0');
    EXPECT_FALSE(e.CuentaCC);
    EXPECT_EQ(e.FechaCreacion, 0);
    EXPECT_EQ(e.FechaUltimaOper, 0);
    EXPECT_TRUE(e.CodigoZona.isEmpty());

    TRLugarEntrega l;
    l.IdEmpLugEntrega = 3;
    l.CalleEntre1 = "Pasaje Revol";
    l.Observaciones = "Descargar por el portón verde";
    l.Latitud = -31.4;
    VaciarRLugarEntrega(l);
    EXPECT_EQ(l, TRLugarEntrega{});
}

TEST(CompanyRecords, TextsAreCutToTheFieldWidth)
{
    TREmpresa e;
    e.EMail = QString(100, QLatin1Char('m'));
    e.CodPostal = "X5000ABC12";
    // The width counts characters, not bytes: 130 of a letter that takes two bytes in UTF-8 still
    // leave 120.
    e.Nombre = QString(130, QChar(u'Ñ'));
    EXPECT_EQ(e.EMail.str(), QString(80, QLatin1Char('m')));
    EXPECT_EQ(e.CodPostal.str(), QStringLiteral("X5000ABC"));
    EXPECT_EQ(e.Nombre.size(), 120);

    TREmpPercRet r;
    r.Clase = "CX";
    EXPECT_EQ(r.Clase.str(), QStringLiteral("C"));
}

TEST(CompanyRecords, ACopyIsIndependentOfItsSource)
{
    TREmpresa a;
    a.IdEmpresa = 1;
    a.Nombre = "CONSTRUCTORA MEDITERRANEA S.R.L.";
    TREmpresa b = a;
    b.Nombre = "OTRA";
    b.IdEmpresa = 2;
    EXPECT_EQ(a.Nombre.str(), QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
    EXPECT_EQ(a.IdEmpresa, 1);
}

TEST(CompanyRecords, DefaultClassesLeaveOutEmployeeHolderAndCustoms)
{
    EXPECT_EQ(SoClasesTodas, ClasesEmpresasXDefecto());
    QString members;
    // Walking the codes upwards makes the text come out sorted, with '*' before the letters.
    for (int c = 1; c < 256; ++c)
        if (SoClasesTodas.test(size_t(c)))
            members += QChar(c);
    EXPECT_EQ(members, QStringLiteral("*ABCDFGHJMNOPRSTV"));
    // The list follows the order of the codes, not the order in which the classes were given.
    EXPECT_EQ(SetOfCharToStrIN(SetOfByte({ClaseEmpProveedor, ClaseEmpCliente})), QStringLiteral("'C','P'"));
}

TEST(CompanyRecords, LookUpKeysKeepTheirOrdinals)
{
    // The numbers are fixed one by one because a key inserted in the middle would silently
    // renumber those after it.
    EXPECT_EQ(int(EmpOrdXSinOrden), 0);
    EXPECT_EQ(int(EmpOrdXId), 1);
    EXPECT_EQ(int(EmpOrdXCodigo), 2);
    EXPECT_EQ(int(EmpOrdXNombre), 3);
    EXPECT_EQ(int(EmpOrdXNroCuit), 4);
    EXPECT_EQ(NombreTablaEmpresas, QStringLiteral("Empresas"));
}
