#pragma once
// "Muestra Empresas": one of an entity's e-mail addresses chosen from a list.
#include "core/ui/FrmDlgBase.h"
#include "treasury/MailComprobantes.h"

class QTableWidget;

namespace trv {

class TFrmEmpresasEMails : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmEmpresasEMails(QWidget* parent = nullptr);

    // Lists the entity's addresses and goes to the first.
    void PreparaFrm(const QString& Titulo, qint32 IdEmp);
    // The index of the chosen address's column (1, 2, 3); 0 when none.
    quint8 IndiceElegido() const;

    QTableWidget* Grilla = nullptr;

private:
    QList<TEmailEmpresa> m_filas;
};

// The window open now, if any.
extern TFrmEmpresasEMails* FrmEmpresasEMails;

// The picker: the modal result (1 accepted) and, when accepted, the index
// of the address's column in EMailInx. Entity 0, or the window already
// open (told), give 0.
quint8 PrendeFrmEmpresasEMails(const QString& Titulo, qint32 IdEmp, quint8& EMailInx);

// The mail's questions answered by the user: the accounts picker, the
// address typed or chosen, the editable message, and printing's questions.
TPreguntasMail PreguntasMailAlUsuario();

} // namespace trv
