/*
 * Encrypts each data block's payload with the key given at construction, then lets EDSConnection
 * send the ciphertext with the block type unchanged.
 */
#include "eds/EncryptedConnection.h"

#include "streamcrypto/StreamCrypto.h"

EncryptedConnection::EncryptedConnection(EDSAbstractConnection* connection, EDSConnectionDelegate* delegate,
                                         const QString& name, bool blockTypeEnabled, const QString& symmetricKey,
                                         Clock clock)
    : EDSConnection(connection, delegate, name, blockTypeEnabled, std::move(clock)), m_symmetricKey(symmetricKey)
{
}

bool EncryptedConnection::mpSendDataBlock(const QByteArray& payload, quint8 blockType)
{
    QByteArray ciphertext;
    // Returning here keeps a payload that failed to encrypt from being sent as plain data.
    if (!gfSymmetricEncryption_EncryptData(payload, m_symmetricKey, ciphertext, 16))
        return false;
    return EDSConnection::mpSendDataBlock(ciphertext, blockType);
}
