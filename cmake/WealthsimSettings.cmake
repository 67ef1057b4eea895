# The compile settings of every CMake root of the project (the top one, fuzz/ and
# cmake/model-only/), included by each before anything is built: the language, the warnings, and
# output that does not depend on where the tree was cloned or built.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The project's top folder, whichever root includes this.
get_filename_component(WEALTHSIM_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
list(APPEND CMAKE_MODULE_PATH ${WEALTHSIM_ROOT}/cmake)

option(WEALTHSIM_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic)
if(WEALTHSIM_WERROR)
    add_compile_options(-Werror)
endif()

# The source and build folders' paths reach the debug information, and through it the Build ID
# even of a stripped binary, and __FILE__; recorded relative, two clones build the same bytes.
# The compiler tries the last map first, so the build folder, often inside the source tree, wins.
add_compile_options(-ffile-prefix-map=${WEALTHSIM_ROOT}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
