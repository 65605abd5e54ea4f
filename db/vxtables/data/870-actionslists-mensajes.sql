-- The company messages' recording and playback.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (870, 'ActEmpresasMensajesAudio', 'All', 50, 'Mensajes de audio de empresas', 20);
