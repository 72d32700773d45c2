# The desktop install a Linux user expects: the executable in bin/, the content in
# share/fruitbear/ (found from the executable's folder, engine/content/ContentFiles.cpp),
# a .desktop entry, icons in the hicolor theme and the AppStream metainfo.
include(GNUInstallDirs)
set(FB_APP_ID org.fruitbear.FruitBear)

# The build tree finds its content the same way, through a link beside the executable.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(FB_ICON_SVG ${CMAKE_SOURCE_DIR}/web/icons/fruitbear.svg)
set(FB_ICONS)
foreach(size 48 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${FB_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${FB_ICON_SVG} -o ${png}
    DEPENDS ${FB_ICON_SVG} COMMENT "Rendering the ${size} px icon")
  list(APPEND FB_ICONS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(fb_icons ALL DEPENDS ${FB_ICONS})

install(TARGETS fruitbear RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/fruitbear)
install(FILES ${FB_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${FB_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FB_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FB_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
