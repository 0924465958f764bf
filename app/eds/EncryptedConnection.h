#pragma once

#include "eds/EDSConnection.h"

// The block connection of an encrypted data connection: every data block leaves as the AES-CBC
// ciphertext of its payload under the session's symmetric key (the block length is the
// ciphertext's). Texts and keep-alives go out unchanged; received blocks are not decrypted.
class EncryptedConnection : public EDSConnection {
    Q_OBJECT
public:
    EncryptedConnection(EDSAbstractConnection* connection, EDSConnectionDelegate* delegate, const QString& name,
                        bool blockTypeEnabled, const QString& symmetricKey, Clock clock = Clock());

    // False, sending nothing, when the payload cannot be encrypted.
    bool mpSendDataBlock(const QByteArray& payload, quint8 blockType) override;

private:
    QString m_symmetricKey;
};
