import './styles.css';
import { start } from './app/boot';
import './features/chat/register';
import './features/vision/register';
import './features/upgrade/register';

void start();
