#pragma once
// What the two halves of nvo_external_func share.
#include "base/export/nvo_external_func.h"

#include <QIODevice>
#include <QSerialPort>

#include <memory>

namespace base {

struct nvo_external_func::Handle {
    std::unique_ptr<QIODevice> device;
    QSerialPort* serial = nullptr;  // the same device when it is a serial port
    retail_s_dcb dcb;               // what the last getcommstate/setcommstate held
};

namespace ext {

// Error codes of the original platform.
constexpr std::int32_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kInvalidHandle = 6,
                       kGenFailure = 31, kFileExists = 80, kInvalidParameter = 87, kBufferOverflow = 111,
                       kInsufficientBuffer = 122, kAlreadyExists = 183, kPrivilegeNotHeld = 1314;

std::int32_t codeOfErrno(int errnum);

// The length of a buffer text in code-page-936 bytes.
int bufferBytes(const QString& text);

} // namespace ext
} // namespace base
