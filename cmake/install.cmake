# The program finds its libraries, its windows and the test program beside itself: they share a private folder, and
# only a link goes on the path.
include(GNUInstallDirs)
set(private ${CMAKE_INSTALL_LIBDIR}/tqreq)

install(TARGETS tqreq tqtst TQReq tq_engine tq_host_runtime tq_os tq_gui tq_docview DESTINATION ${private})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/TQReq.TQL DESTINATION ${private})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help DESTINATION ${private})

file(RELATIVE_PATH program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/tqreq/tqreq)
file(CREATE_LINK ${program} ${PROJECT_BINARY_DIR}/tqreq-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/tqreq-link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tqreq)

install(FILES resources/tqreq.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/pictures/tqreq.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
