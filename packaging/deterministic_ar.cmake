# Run by cpack on the package it made: cpack gives the ar archive's three members the modes of
# the files it wrote them from, which follow the umask. GNU ar's deterministic mode writes them
# again, in the same order, with mode 644, owner root and time 0.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(members ${package}.members)
    file(REMOVE_RECURSE ${members})
    file(MAKE_DIRECTORY ${members})
    execute_process(COMMAND ${CPACK_WEALTHSIM_AR} x ${package} WORKING_DIRECTORY ${members}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB control RELATIVE ${members} ${members}/control.tar.*)
    file(GLOB data RELATIVE ${members} ${members}/data.tar.*)
    file(REMOVE ${package})
    execute_process(COMMAND ${CPACK_WEALTHSIM_AR} rcD ${package} debian-binary ${control} ${data}
                    WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${members})
endforeach()
