#pragma once

#include <stdexcept>
#include <string>

// The program's own exception: a short message meant for the user, shown by the
// application's exception box when nothing closer catches it.
class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(const std::string& message) : std::runtime_error(message) {}
};

// A text that should have been a whole number ("'x' is not a valid integer value").
class ConversionError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// Ends a command quietly: the exception box shows nothing for it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
