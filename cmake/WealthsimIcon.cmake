# The icon is drawn once, as an SVG; the PNG sizes are rendered from it at build time, so the
# pictures can never drift apart from their source.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Renders SVG at each of SIZES into <binary dir>/icons/<size>x<size>/<NAME>.png, compiles those
# PNGs into `target` as resources under :/icons, and installs them and the SVG into the hicolor
# icon theme.
function(wealthsim_add_icon target)
    cmake_parse_arguments(PARSE_ARGV 1 ICON "" "SVG;NAME" "SIZES")
    set(root ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(pngs)
    foreach(size IN LISTS ICON_SIZES)
        set(folder ${root}/${size}x${size})
        set(png ${folder}/${ICON_NAME}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${ICON_SVG}
            DEPENDS ${ICON_SVG}
            COMMENT "Rendering the ${ICON_NAME} icon at ${size} pixels"
            VERBATIM)
        list(APPEND pngs ${png})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${ICON_SVG}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${ICON_NAME}.svg)
    # The rendered files' times would go into the resource data from format 2 on; format 1 has
    # none, so the program is the same whenever it is built.
    qt_add_resources(${target} ${ICON_NAME}_icon PREFIX /icons BASE ${root} FILES ${pngs}
                     OPTIONS --format-version 1)
endfunction()
