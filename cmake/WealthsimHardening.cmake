# The hardening Debian's buildflags give a package built with hardening=+all: stack protector,
# format-string checks, fortified libc calls, full RELRO with immediate binding, and PIE.
option(WEALTHSIM_HARDENING "Build with Debian's hardening flags" ON)
if(NOT WEALTHSIM_HARDENING)
    return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Fortification needs an optimised build, and it hides calls from AddressSanitizer's checks.
if(NOT WEALTHSIM_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
