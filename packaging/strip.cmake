# Run by cpack on the staged files: strips the program as Debian's dh_strip does, which also drops
# the compiler's version strings and notes that a plain strip keeps.
execute_process(
    COMMAND ${CPACK_WEALTHSIM_STRIP} --remove-section=.comment --remove-section=.note
            ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_WEALTHSIM_PROGRAM}
    COMMAND_ERROR_IS_FATAL ANY)
