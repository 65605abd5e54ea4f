#pragma once
// One fresh company for a whole test suite, seeded once; each test connects
// the module to it as user 1 of company 1, branch 1.
//
//   inline constexpr char kEtiqueta[] = "articulos";
//   class Articulos : public EmpresaDeLaSuite<kEtiqueta, kSemillaArticulos> {};
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QString>

namespace trv::test {

template <const char* Etiqueta, const char* Semilla>
class EmpresaDeLaSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QString::fromLatin1(Etiqueta), true, {QString::fromLatin1(Semilla)}));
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
    static inline QString* schema = nullptr;
};

// The articles, price lists and sales directives of the invoice editor's
// tests.
inline constexpr char kSemillaArticulos[] = "tests/invoicing/seeds/articulos-directivas.sql";

} // namespace trv::test
