# The warnings every part of the project builds with, whichever project file includes it.
option(WEALTHSIM_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic)
if(WEALTHSIM_WERROR)
    add_compile_options(-Werror)
endif()
