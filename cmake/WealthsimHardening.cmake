# The hardening Debian's buildflags give a package built with hardening=+all: stack protector,
# format-string checks, fortified libc calls, full RELRO with immediate binding, and PIE.
# WEALTHSIM_FULLY_HARDENED tells whether the build has all of it, as a Debian package must.
option(WEALTHSIM_HARDENING "Build with Debian's hardening flags" ON)
set(WEALTHSIM_FULLY_HARDENED OFF)
if(NOT WEALTHSIM_HARDENING)
    return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Fortification needs an optimised build, and it hides calls from AddressSanitizer's checks.
if(NOT WEALTHSIM_SANITIZE)
    set(optimisedConfigs Release RelWithDebInfo MinSizeRel)
    list(JOIN optimisedConfigs "," optimisedConfigsJoined)
    add_compile_definitions($<$<CONFIG:${optimisedConfigsJoined}>:_FORTIFY_SOURCE=2>)
    if(CMAKE_BUILD_TYPE IN_LIST optimisedConfigs)
        set(WEALTHSIM_FULLY_HARDENED ON)
    endif()
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Position-independent executables made of code compiled as PIC, not as CMake's PIE: Qt is built
# to reduce relocations and needs its users' code to be PIC, and a link-time optimised link
# compiles the code again with the flags on the link line, where CMake's -fPIE would copy Qt's
# data into the program (which then crashes at start).
add_compile_options(-fPIC)
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
